// Game pads as every front end reads them: the buttons by one set of names
// (SDL's game-controller names, which the settings file writes, and where
// each sits in the browser Gamepad API's standard layout), the buttons the
// player binds to fire, pause and the menu, one pad's buttons and left stick
// at one moment and the moves they hold, and what a button does in the
// front ends' own menu. The desktop reads pads through SDL's game
// controllers, the page through the standard layout; both report buttons by
// these names, so a pad plays alike in both and a settings file fits both.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "host/input/bindings.h"
#include "state/game.h"

// How far the left stick must lean along an axis (of 32767) before it counts
// as a direction: a worn stick resting slightly off centre moves nothing,
// and a stick pushed between two directions gives the diagonal.
constexpr int kStickDeadZone = 10000;

// How far an analogue trigger (of 32767) must be pulled to count as pressed.
constexpr int kTriggerPressed = 16384;

enum class PadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger,
    Count
};
constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

struct PadButtonInfo {
    PadButton Id;
    const char* Name;   // SDL's name (SDL_GameControllerGetStringForButton, or ...ForAxis for the triggers)
    const char* Label;  // how the options screen shows it, in the font's letters
    int StandardIndex;  // its button in the Gamepad API's standard layout
};
// Every button, in table order.
const std::array<PadButtonInfo, kPadButtonCount>& PadButtons();
const PadButtonInfo& InfoOf(PadButton b);
// A button by SDL's name or by its label, whatever the case ("leftshoulder",
// "LB"); nullopt for a name that is no button.
std::optional<PadButton> PadButtonFromName(const std::string& name);
// The button at this index of the standard layout (0 to 16).
std::optional<PadButton> PadButtonFromStandardIndex(int index);

// The D-pad moves, always: it cannot be bound to an action.
bool IsDpad(PadButton b);
// The actions a pad button may be bound to: fire, pause, the menu and the
// sound switch. The moves stay on the D-pad and the left stick.
bool PadBindable(Action a);
// Those a pad cannot do without: fire, pause and the menu always keep a
// button; the sound switch has none until the player gives it one.
bool PadButtonRequired(Action a);

// The buttons of fire (A, B), pause (Back) and the menu (Start), by SDL's
// names; the other actions hold none.
Bindings DefaultPadButtons();
// Why pad bindings cannot be used: a name that is no button or a D-pad
// button, a button bound twice, an action that takes no buttons holding
// one, or fire, pause or the menu with none; empty when they are fine.
std::string PadButtonsProblem(const Bindings& pad);

// The action a button (by SDL's name) is bound to, if any.
std::optional<Action> ActionOfPadButton(const Bindings& pad, PadButton b);

// One pad as read at one moment: the buttons held and the left stick.
struct PadReading {
    uint32_t Held = 0;  // a bit per PadButton
    int StickX = 0;     // -32768 (left) .. 32767 (right)
    int StickY = 0;     // -32768 (up) .. 32767 (down)
    // Buttons that went down since the last reading, as a front end's own
    // button events tell (a press let go before the reading); 0 leaves the
    // presses to the session, which compares the reading with the last one.
    uint32_t Pressed = 0;
    void Set(PadButton b, bool down) {
        const uint32_t bit = 1u << static_cast<int>(b);
        Held = down ? Held | bit : Held & ~bit;
    }
    bool Holds(PadButton b) const { return (Held >> static_cast<int>(b)) & 1u; }
};

// A pad as the session last read it, by the front end's index: what it
// held, the moves it holds, and the buttons that worked a screen (held back
// from the game until let go). Kept in save states, so a button held across
// a load stays held and presses nothing.
struct PadState {
    int32_t Index = 0;
    PadReading Last;
    Keys Moves;
    uint32_t Worked = 0;
};
template <class Io, class P>
    requires std::is_same_v<std::remove_const_t<P>, PadState>
void StateFields(Io& io, P& p) {
    io(p.Index);
    io(p.Last.Held);
    io(p.Last.StickX);
    io(p.Last.StickY);
    ::StateFields(io, p.Moves);
    io(p.Worked);
}

// The D-pad and left stick move; the buttons bound to fire fire.
Keys PadFlags(const PadReading& pad, const Bindings& padButtons);

// A button in a front end's own menu (the desktop's popup, the page's):
// the D-pad moves, A chooses, B, Start and the menu's own buttons close it,
// whatever they are bound to.
enum class PadMenuStep { Up, Down, Choose, Close };
std::optional<PadMenuStep> PadMenuStepOf(PadButton b, const Bindings& padButtons);
