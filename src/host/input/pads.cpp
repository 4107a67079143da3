// The pad buttons' table, the pad bindings and a pad's reading to the moves
// it holds.
#include "host/input/pads.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// SDL's names, and the standard layout's numbering of the same buttons: 0
// to 3 the face buttons (bottom, right, left, top), 4 and 5 the shoulders, 6
// and 7 the triggers, 8 Back, 9 Start, 10 and 11 the sticks pressed, 12 to
// 15 the D-pad, 16 the middle (guide) button.
constexpr std::array<PadButtonInfo, kPadButtonCount> kButtons = {{
    {PadButton::A, "a", "A", 0},
    {PadButton::B, "b", "B", 1},
    {PadButton::X, "x", "X", 2},
    {PadButton::Y, "y", "Y", 3},
    {PadButton::Back, "back", "BACK", 8},
    {PadButton::Guide, "guide", "GUIDE", 16},
    {PadButton::Start, "start", "START", 9},
    {PadButton::LeftStick, "leftstick", "LS", 10},
    {PadButton::RightStick, "rightstick", "RS", 11},
    {PadButton::LeftShoulder, "leftshoulder", "LB", 4},
    {PadButton::RightShoulder, "rightshoulder", "RB", 5},
    {PadButton::DpadUp, "dpup", "UP", 12},
    {PadButton::DpadDown, "dpdown", "DOWN", 13},
    {PadButton::DpadLeft, "dpleft", "LEFT", 14},
    {PadButton::DpadRight, "dpright", "RIGHT", 15},
    {PadButton::LeftTrigger, "lefttrigger", "LT", 6},
    {PadButton::RightTrigger, "righttrigger", "RT", 7},
}};

// Works on its own copy. The cast keeps tolower defined for bytes above 127.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

}  // namespace

const std::array<PadButtonInfo, kPadButtonCount>& PadButtons() { return kButtons; }

// Indexes by the enum's number, so the rows of kButtons must keep the order of PadButton.
const PadButtonInfo& InfoOf(PadButton b) { return kButtons[static_cast<size_t>(b)]; }

// Both sides are lowered, so "LB", "lb" and "LeftShoulder" all find the left shoulder. A D-pad
// label works too: "up" gives DpadUp.
std::optional<PadButton> PadButtonFromName(const std::string& raw) {
    const std::string name = Lower(Trim(raw));
    for (const PadButtonInfo& b : kButtons)
        if (name == b.Name || name == Lower(b.Label)) return b.Id;
    return std::nullopt;
}

// An index outside the table, such as -1 or 17, matches no row and gives nullopt.
std::optional<PadButton> PadButtonFromStandardIndex(int index) {
    for (const PadButtonInfo& b : kButtons)
        if (b.StandardIndex == index) return b.Id;
    return std::nullopt;
}

bool IsDpad(PadButton b) {
    return b == PadButton::DpadUp || b == PadButton::DpadDown || b == PadButton::DpadLeft || b == PadButton::DpadRight;
}

// PadButtonsProblem refuses bindings that leave one of these empty, and AddPadButton will not take
// the last button from one.
bool PadButtonRequired(Action a) { return a == Action::Fire || a == Action::Pause || a == Action::Menu; }

// Built on PadButtonRequired, so an action that must keep a button can also be given one.
bool PadBindable(Action a) { return PadButtonRequired(a) || a == Action::Sound; }

// Shares the Bindings type with the keys, but holds SDL's button names. The moves must stay empty
// here, or PadButtonsProblem would refuse the defaults.
Bindings DefaultPadButtons() {
    Bindings b;
    b[static_cast<size_t>(Action::Fire)] = {"a", "b"};
    b[static_cast<size_t>(Action::Pause)] = {"back"};
    b[static_cast<size_t>(Action::Menu)] = {"start"};
    return b;
}

std::string PadButtonsProblem(const Bindings& pad) {
    std::set<std::string> seen;
    for (const ActionInfo& info : Actions()) {
        const std::vector<std::string>& buttons = pad[static_cast<size_t>(info.Id)];
        // Moves, zoom and full screen must be empty; they skip the checks below, which would
        // otherwise ask them for nothing but still read their lists.
        if (!PadBindable(info.Id)) {
            if (!buttons.empty()) return std::string(info.SettingName) + " takes no pad button";
            continue;
        }
        if (buttons.empty() && PadButtonRequired(info.Id)) return std::string(info.SettingName) + " names no button";
        for (const std::string& name : buttons) {
            const std::optional<PadButton> b = PadButtonFromName(name);
            // PadButtonFromName is lenient, the stored form is not: "LB" finds a button but is
            // refused, because ActionOfPadButton later looks for exactly "leftshoulder".
            if (!b || InfoOf(*b).Name != name) return std::string(info.SettingName) + " names '" + name + "', which is not a button";
            if (IsDpad(*b)) return std::string(info.SettingName) + " names '" + name + "': the D-pad only moves";
            // The set spans all the actions, so a repeat within one action is refused as well.
            if (!seen.insert(name).second)
                return std::string(info.SettingName) + " names '" + name + "', which another action has";
        }
    }
    return {};
}

// The button is turned into SDL's name first, since that is what the bindings hold. If two actions
// held it, the earlier in the enum would win.
std::optional<Action> ActionOfPadButton(const Bindings& pad, PadButton b) {
    const std::string name = InfoOf(b).Name;
    for (size_t a = 0; a < pad.size(); ++a)
        if (std::find(pad[a].begin(), pad[a].end(), name) != pad[a].end()) return static_cast<Action>(a);
    return std::nullopt;
}

Keys PadFlags(const PadReading& pad, const Bindings& padButtons) {
    bool fire = false;
    // Any one of the fire buttons is enough, and a name that is no button is passed over.
    for (const std::string& name : padButtons[static_cast<size_t>(Action::Fire)])
        if (const std::optional<PadButton> b = PadButtonFromName(name)) fire = fire || pad.Holds(*b);
    // The D-pad and the stick are joined with "or", so either can give a direction. The limit
    // itself does not count: a StickX of 10000 moves nothing, 10001 moves right. Each axis is
    // tested alone, so 12000 on both gives right and down together. Up is negative, as in
    // PadReading.
    return Keys{pad.Holds(PadButton::DpadLeft) || pad.StickX < -kStickDeadZone,
                pad.Holds(PadButton::DpadRight) || pad.StickX > kStickDeadZone,
                pad.Holds(PadButton::DpadUp) || pad.StickY < -kStickDeadZone,
                pad.Holds(PadButton::DpadDown) || pad.StickY > kStickDeadZone, fire};
}

// The fixed buttons are settled before the bindings are looked at, so A still chooses when the
// player has bound it to the menu.
std::optional<PadMenuStep> PadMenuStepOf(PadButton b, const Bindings& padButtons) {
    switch (b) {
        case PadButton::DpadUp: return PadMenuStep::Up;
        case PadButton::DpadDown: return PadMenuStep::Down;
        case PadButton::A: return PadMenuStep::Choose;
        case PadButton::B:
        case PadButton::Start: return PadMenuStep::Close;
        default: break;
    }
    // Reached by the buttons without a fixed meaning. With the left shoulder bound to the menu it
    // closes; unbound, it gives nullopt and does nothing here.
    if (ActionOfPadButton(padButtons, b) == Action::Menu) return PadMenuStep::Close;
    return std::nullopt;
}
