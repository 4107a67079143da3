// Game controllers through SDL2: start-up with the mapping databases,
// hot-plug, and each pad's buttons and stick read into the key flags.
#include "app/gamepads.h"

#include <algorithm>

#ifdef DORB_HAVE_SDL2
#include <SDL.h>

#include <sys/stat.h>
#endif

PadPresses Gamepads::TakePresses() {
    const PadPresses taken = presses_;
    presses_ = PadPresses{};
    return taken;
}

#ifdef DORB_HAVE_SDL2

namespace {

SDL_GameController* AsController(void* p) { return static_cast<SDL_GameController*>(p); }

bool IsReadableFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void NotePress(PadPresses& p, Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_START: p.Menu = true; break;
        case SDL_CONTROLLER_BUTTON_BACK: p.Pause = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: p.Up = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: p.Down = true; break;
        case SDL_CONTROLLER_BUTTON_A: p.Choose = true; break;
        case SDL_CONTROLLER_BUTTON_B: p.Cancel = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: p.Left = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: p.Right = true; break;
        default: break;
    }
}

}  // namespace

Gamepads::Gamepads(const std::string& mappingFile) {
    // The window belongs to Qt: SDL keeps its hands off the signals, and
    // only the controller subsystem (with the joysticks and events it needs)
    // is started. Sound may have started SDL already; the subsystems count
    // their users, so each side starts and stops only its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(0) != 0) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    ready_ = true;
    // Starting its joysticks, SDL has read its built-in database and
    // SDL_GAMECONTROLLERCONFIG. The player's file comes on top at a lower
    // rank than that variable, so a mapping Steam hands over is never
    // replaced by the file's; SDL takes the file's lines for this platform.
    if (IsReadableFile(mappingFile)) SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Gamepads::~Gamepads() {
    if (!ready_) return;
    for (const Pad& pad : pads_) SDL_GameControllerClose(AsController(pad.Controller));
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The last user of SDL lets go of what SDL_Init(0) set up.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;  // no mapping: not a pad we can read
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads_)
        if (pad.Id == id) return;  // already open (present at start-up)
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (c) pads_.push_back(Pad{c, id});
}

void Gamepads::Close(int32_t id) {
    const auto it = std::find_if(pads_.begin(), pads_.end(),
                                 [id](const Pad& pad) { return pad.Id == id; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(AsController(it->Controller));
    pads_.erase(it);
}

void Gamepads::Poll() {
    if (!ready_) return;
    // Reads the devices and queues their events: plugging, unplugging,
    // buttons and axes.
    SDL_GameControllerUpdate();
    SDL_Event events[32];
    int n;
    // Only the joystick and controller events are taken from SDL's queue;
    // anything else there is left for whoever asked for it.
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION,
                               SDL_CONTROLLERSENSORUPDATE)) > 0) {
        for (int i = 0; i < n; ++i) {
            const SDL_Event& e = events[i];
            if (e.type == SDL_CONTROLLERDEVICEADDED) Open(e.cdevice.which);
            else if (e.type == SDL_CONTROLLERDEVICEREMOVED) Close(e.cdevice.which);
            else if (e.type == SDL_CONTROLLERBUTTONDOWN) NotePress(presses_, e.cbutton.button);
        }
    }
    // A pad pulled out is gone from the list, so its buttons count no more.
    Keys held;
    for (const Pad& pad : pads_) {
        SDL_GameController* c = AsController(pad.Controller);
        PadReading r;
        r.DpadLeft = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        r.DpadRight = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        r.DpadUp = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
        r.DpadDown = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        r.A = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A);
        r.B = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B);
        r.StickX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        r.StickY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        held |= PadFlags(r);
    }
    held_ = held;
}

#else  // built without SDL2: no pads, keyboard only

Gamepads::Gamepads(const std::string&) {}
Gamepads::~Gamepads() = default;
void Gamepads::Poll() {}
void Gamepads::Open(int) {}
void Gamepads::Close(int32_t) {}

#endif
