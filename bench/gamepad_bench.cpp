// Cost of the once-a-frame gamepad poll (SDL's device update, its queued
// events and every open pad's buttons and stick), with no pad, one pad and
// four pads (SDL's virtual controllers, a button changing every poll).
// Reported with the rest against the plain screen copy.
#ifdef DORB_HAVE_SDL2

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/gamepads.h"

namespace {

void BM_GamepadPoll(benchmark::State& state) {
    const int padCount = static_cast<int>(state.range(0));
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    std::vector<SDL_Joystick*> sticks;
    for (int i = 0; i < padCount; ++i) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Bench pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) sticks.push_back(SDL_JoystickOpen(index));
    }
    {
        Gamepads pads;
        if (!pads.Ready() || static_cast<int>(sticks.size()) != padCount) {
            state.SkipWithError("no SDL controller support");
        }
        pads.Poll();
        int frame = 0;
        for (auto _ : state) {
            // A player's hands: the A button goes down and up every frame.
            for (SDL_Joystick* s : sticks) SDL_JoystickSetVirtualButton(s, 0, frame & 1);
            ++frame;
            pads.Poll();
            benchmark::DoNotOptimize(pads.Held());
            pads.TakePresses();
        }
        if (pads.Count() != padCount) state.SkipWithError("pads not all open");
    }
    for (SDL_Joystick* s : sticks) SDL_JoystickClose(s);
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    state.SetLabel("pads: " + std::to_string(padCount));
}
BENCHMARK(BM_GamepadPoll)->Arg(0)->Arg(1)->Arg(4);

}  // namespace

#endif  // DORB_HAVE_SDL2
