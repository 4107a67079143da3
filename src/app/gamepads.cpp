// Game controllers through SDL2: start-up with the mapping databases,
// hot-plug, and each pad's buttons and stick read into the key flags.
#include "app/gamepads.h"

#include <algorithm>

#ifdef DORB_HAVE_SDL2
#include <SDL.h>

#include <sys/stat.h>
#endif

std::vector<std::string> Gamepads::TakePresses() {
    std::vector<std::string> taken;
    taken.swap(presses_);
    return taken;
}

#ifdef DORB_HAVE_SDL2

namespace {

SDL_GameController* AsController(void* p) { return static_cast<SDL_GameController*>(p); }

bool IsReadableFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A press by SDL's own name, when the game has the button in its table:
// in the list by name and in the pad's pressed bits.
void NotePress(std::vector<std::string>& presses, uint32_t& pressed, const char* name) {
    const std::optional<PadButton> b = name ? PadButtonFromName(name) : std::nullopt;
    if (!b) return;
    presses.push_back(name);
    pressed |= 1u << static_cast<int>(*b);
}

bool IsTrigger(PadButton b) { return b == PadButton::LeftTrigger || b == PadButton::RightTrigger; }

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
    for (Pad& pad : pads_) pad.Pressed = 0;
    const auto padOf = [this](int32_t id) {
        return std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.Id == id; });
    };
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
            else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                const auto it = padOf(e.cbutton.which);
                uint32_t ignored = 0;
                NotePress(presses_, it == pads_.end() ? ignored : it->Pressed,
                          SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
            }
            else if (e.type == SDL_CONTROLLERAXISMOTION &&
                     (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
                // A trigger is pressed as it passes half way, once until it goes back.
                const auto it = padOf(e.caxis.which);
                if (it == pads_.end()) continue;
                bool& pulled = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? it->LeftTrigger : it->RightTrigger;
                const bool now = e.caxis.value > kTriggerPressed;
                if (now && !pulled)
                    NotePress(presses_, it->Pressed, SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)));
                pulled = now;
            }
        }
    }
    // A pad pulled out is gone from the list, so its buttons count no more.
    Keys held;
    readings_.clear();
    for (const Pad& pad : pads_) {
        SDL_GameController* c = AsController(pad.Controller);
        PadReading r;
        // Every button of the table by its SDL name; the triggers are axes.
        for (const PadButtonInfo& b : PadButtons()) {
            if (IsTrigger(b.Id))
                r.Set(b.Id, SDL_GameControllerGetAxis(c, SDL_GameControllerGetAxisFromString(b.Name)) > kTriggerPressed);
            else
                r.Set(b.Id, SDL_GameControllerGetButton(c, SDL_GameControllerGetButtonFromString(b.Name)) != 0);
        }
        r.StickX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        r.StickY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        r.Pressed = pad.Pressed;
        held |= PadFlags(r, padButtons_);
        readings_.push_back({pad.Id, r});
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
