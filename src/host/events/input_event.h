// The seam between a front end and the session: what a front end tells the
// session (an InputEvent, posted as it happens) and what the session tells
// the front end back (a SessionUpdate, from each Post and each Tick). A
// front end only turns its own events into these and carries out what an
// update asks; every rule about what an event means lives in the session.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/input/pads.h"
#include "host/screens/credits.h"
#include "host/settings/settings.h"
#include "state/cheats.h"
#include "state/game.h"

// The entries of the menu, in the order it shows them. A new entry is a new
// value here (Quit stays last), a row in kMenuRows (input_event.cpp) and a
// case in Session::Choose.
enum class MenuAction {
    Restart, About, Pause, Options, WatchBestRun, HallOfFame, DailyChallenge,
    RankedGame, DailyRanked, OnlineBoard, Quit
};

// Why the game stands still; any one of them is enough, each is lifted on
// its own.
enum PauseReason : uint8_t {
    kPausedByPlayer = 1,    // P, the menu's Pause, About
    kPausedByFocus = 2,     // the window or tab lost the keyboard (when the settings say so)
    kPausedByMenu = 4,      // the menu is open
    kPausedByDialog = 8,    // the About box is open
    kPausedByOptions = 16,  // the options screen is open
    kPausedByHall = 32,     // the hall page (from the menu) or the initials entry is open
};

struct InputEvent {
    enum Kind : uint8_t {
        KeyDown,      // Name: a key by the settings file's name (CanonicalKeyName); Alt, Repeat
        KeyUp,        // Name
        PadDown,      // Name: a pad button pressed, by SDL's name (a front end with button events)
        PadUp,        // Name
        PadRead,      // Pad: one pad's buttons and stick as read now (Index: which pad)
        PadGone,      // Index: that pad was pulled out
        TouchMoves,   // Moves: the touch pad's moves as of now
        ScriptMoves,  // Moves: the moves a script or a test holds (not let go by focus or the menu)
        Tap,          // X, Y: a click or tap at a point of the 290 x 230 screen (-1: outside it)
        Focus,        // On: the window or tab has the keyboard; Pauses: the loop runs, so losing it pauses
        MenuOpened,   // the front end's menu is up (it has the keyboard)
        MenuClosed,   // and gone again; the entry chosen, if any, follows as MenuChosen
        MenuChosen,   // Action
        AboutClosed,  // the About box the session asked for was closed
        Poke,         // Address, Value: "Ok" of the About box's poke row
        SettingsChosen,  // Values: the front end's own controls changed the settings (zoom, core options)
        GameSpeed,    // Percent: the game speed from now on (a script's speed line)
    };
    Kind What = KeyDown;
    std::string Name;
    bool Alt = false;
    bool Repeat = false;  // a held key's repeat: nothing happens, but a bound key is still taken
    int Index = 0;
    PadReading Pad;
    Keys Moves;
    int X = 0, Y = 0;
    bool On = false;
    bool Pauses = true;
    MenuAction Action = MenuAction::Restart;
    std::string Address, Value;
    int Percent = 100;
    std::optional<Settings> Values;  // kept apart: most events carry none
};

// The events by kind, as front ends make them.
namespace input {
InputEvent KeyDown(const std::string& name, bool alt = false, bool repeat = false);
InputEvent KeyUp(const std::string& name);
InputEvent PadDown(const std::string& name);
InputEvent PadUp(const std::string& name);
InputEvent PadRead(int index, const PadReading& reading);
InputEvent PadGone(int index);
InputEvent TouchMoves(const Keys& moves);
InputEvent ScriptMoves(const Keys& moves);
// A click or tap at (x, y) on the picture as shown, width x height large
// (the screen's own pixels: kScreenWidth, kScreenHeight); outside it, nothing.
InputEvent Tap(double x, double y, double shownWidth = kScreenWidth, double shownHeight = kScreenHeight);
InputEvent Focus(bool hasFocus, bool pauses = true);
InputEvent MenuOpened();
InputEvent MenuClosed();
InputEvent Chosen(MenuAction action);
InputEvent AboutClosed();
InputEvent Poke(const std::string& address, const std::string& value);
InputEvent SettingsChosen(const Settings& values);
InputEvent GameSpeed(int percent);
}  // namespace input

// What changed that a front end must show or do.
enum Change : uint32_t {
    kChangedPause = 1u << 0,     // the pause reasons (the sign, the page's badge; the sound waits)
    kChangedSound = 1u << 1,     // the sound went on or off
    kChangedSettings = 1u << 2,  // the settings (volumes, zoom, full screen, pad buttons, ...)
    kChangedPicture = 1u << 3,   // the picture is new without a frame stepped: show it again
    kChangedMenu = 1u << 4,      // the menu's entries (labels, enabled flags)
    kAskMenu = 1u << 5,          // show the menu (Menu() has its entries)
    kAskCloseMenu = 1u << 6,     // close the menu or the About box (Esc, a pad's B)
    kAskAbout = 1u << 7,         // show the About box (About has what it shows)
    kAskFullScreen = 1u << 8,    // full screen on or off
    kAskZoomIn = 1u << 9,
    kAskZoomOut = 1u << 10,
    kAskQuit = 1u << 11,
};

// One entry of the menu as the front end shows it.
struct MenuEntry {
    MenuAction Action;
    std::string Label;         // '&' before the letter that chooses it ("&Restart")
    bool Enabled = true;
    bool Checked = false;      // Pause while the player's pause holds
    bool SeparatorBefore = false;
};
// The entry's name in the page's markup and the scripts: restart, about,
// pause, options, watch, hall, daily, ranked, dailyranked, board, quit.
const char* MenuActionName(MenuAction a);
// The entry's label, '&' before the letter that chooses it ("&Restart").
const char* MenuActionLabel(MenuAction a);
std::optional<MenuAction> MenuActionFromName(const std::string& name);

// What opening the About box hands to the front end.
struct AboutOpening {
    std::array<CreditEntry, kCreditTableSize> Credits;
    int FirstCredit = 0;  // drawn with the game's generator, as it always was
};

// The session's answer to a Post or a Tick.
struct SessionUpdate {
    uint32_t Changes = 0;  // Change bits
    bool Has(Change c) const { return (Changes & c) != 0; }

    // ---- Tick
    bool Stepped = false;   // a frame was stepped: its picture and sound are new
    bool Idle = false;      // nothing is due (the game stands still): wake on input; a front
                            // end that reads pads looks again after WaitNs
    int64_t WaitNs = 0;     // how long from the Tick's now until the next Tick is due
    int64_t DueNs = -1;     // when that is, on the front end's clock (-1: at once)
    int64_t PeriodNs = -1;  // since the last frame started (-1: the first after a stop)
    bool AfterStall = false;  // the frame began a new timeline after a stall or a pause

    // ---- Post
    bool Taken = false;  // the event meant something to the game (a bound key): keep it from others
    // A pad button in the front end's menu or About box: the step to take there.
    std::optional<PadMenuStep> MenuStep;
    // Buttons pressed that the session gives no meaning (a bit per PadButton),
    // for a front end's own uses.
    uint32_t OtherPresses = 0;
    PokeResult Poke;                   // Poke: whether the box closes, or why not
    // A chosen entry that did nothing, why not in one line (Watch best run
    // with none kept, or with one that cannot be played).
    std::string Why;
    std::optional<AboutOpening> About; // kAskAbout
};

// Pass to Tick by a front end that paces the frames itself (one Tick, one
// frame: RetroArch, dorb-sim, the test hooks): a frame is due at once.
constexpr int64_t kFrameDueNow = -1;
