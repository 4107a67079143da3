// Game controllers through SDL2's game controller subsystem (never SDL
// video): every connected pad, picked up and let go as it is plugged in or
// pulled out, read once a frame into the five key flags (fire on the buttons
// the settings bind to it), plus every button's press by SDL's name for the
// session (host/input/pads.h holds what each one does). The analogue triggers count as
// buttons, "lefttrigger" and "righttrigger", pulled past half way.
// Built without SDL2, or where SDL finds no controller support, there are
// simply no pads and the game is played from the keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/input/pads.h"
#include "state/game.h"

// The controller mapping database (SDL's text format, whose lines name
// their platform) a player may keep in the game's config directory.
inline constexpr const char* kPadMappingFileName = "gamecontrollerdb.txt";

class Gamepads {
public:
    // Starts the controller subsystem, adds the mappings of `mappingFile`
    // (ignored when empty or absent) to SDL's own database and opens every
    // pad already connected. SDL_GAMECONTROLLERCONFIG, as Steam sets it,
    // keeps the last word for any pad both name. Says nothing on failure.
    explicit Gamepads(const std::string& mappingFile = {});
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // SDL's controller support started; false: keyboard only.
    bool Ready() const { return ready_; }
    // Pads connected and open.
    int Count() const { return static_cast<int>(pads_.size()); }

    // Reads every pad: plugged and pulled pads first, then the held state and
    // the new presses. One call a frame, before the keys are read.
    void Poll();
    // All pads' flags ORed together, as of the last poll. A pad pulled out
    // holds nothing.
    const Keys& Held() const { return held_; }
    // The buttons that fire from the next poll on (the settings' pad
    // bindings; the defaults until set).
    void SetPadButtons(const Bindings& padButtons) { padButtons_ = padButtons; }
    // The buttons pressed since the last call, by SDL's names in the order
    // they went down, on any pad, then forgotten.
    std::vector<std::string> TakePresses();
    // Each connected pad as of the last poll, by SDL's joystick id, with the
    // buttons that went down since the poll before (so a press let go
    // between two polls still counts): the session's input.
    struct Reading {
        int32_t Id;
        PadReading Pad;
    };
    const std::vector<Reading>& Readings() const { return readings_; }

private:
    struct Pad {
        void* Controller = nullptr;  // SDL_GameController
        int32_t Id = -1;             // SDL_JoystickID
        bool LeftTrigger = false, RightTrigger = false;  // pulled past half way at the last event
        uint32_t Pressed = 0;  // buttons that went down during this poll (a bit per PadButton)
    };
    void Open(int deviceIndex);
    void Close(int32_t id);

    bool ready_ = false;
    std::vector<Pad> pads_;
    Keys held_;
    Bindings padButtons_ = DefaultPadButtons();
    std::vector<std::string> presses_;
    std::vector<Reading> readings_;
};
