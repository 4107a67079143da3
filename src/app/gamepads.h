// Game controllers through SDL2's game controller subsystem (never SDL
// video): every connected pad, picked up and let go as it is plugged in or
// pulled out, read once a frame into the five key flags, plus the presses of
// the buttons that steer the window (Start, Back) and its menu (D-pad, A, B).
// Built without SDL2, or where SDL finds no controller support, there are
// simply no pads and the game is played from the keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/pads.h"
#include "state/game.h"

// Buttons pressed since they were last taken, on any pad.
struct PadPresses {
    bool Menu = false;    // Start: the Esc menu; in the menu, close it
    bool Pause = false;   // Back: pause and go on
    bool Up = false;      // D-pad up and down: the menu's entries
    bool Down = false;
    bool Choose = false;  // A: the menu's highlighted entry
    bool Cancel = false;  // B: close the menu
    bool Left = false;    // D-pad left and right: the options' values
    bool Right = false;
    bool Any() const { return Menu || Pause || Up || Down || Choose || Cancel || Left || Right; }
};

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
    // The presses gathered by the polls since the last call, then forgotten.
    PadPresses TakePresses();

private:
    struct Pad {
        void* Controller = nullptr;  // SDL_GameController
        int32_t Id = -1;             // SDL_JoystickID
    };
    void Open(int deviceIndex);
    void Close(int32_t id);

    bool ready_ = false;
    std::vector<Pad> pads_;
    Keys held_;
    PadPresses presses_;
};
