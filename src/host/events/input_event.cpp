// The input events by kind.
#include "host/events/input_event.h"

namespace input {

namespace {
// Builds an event where every field but the kind keeps its default, so each builder below sets
// just what its own kind uses. A MenuOpened event, for instance, still carries Percent 100, Pauses
// true and no Values.
InputEvent Of(InputEvent::Kind kind) {
    InputEvent e;
    e.What = kind;
    return e;
}
InputEvent Named(InputEvent::Kind kind, const std::string& name) {
    InputEvent e = Of(kind);
    e.Name = name;
    return e;
}
}  // namespace

// Alt and Repeat are carried by this kind alone; a KeyUp made below leaves both false.
InputEvent KeyDown(const std::string& name, bool alt, bool repeat) {
    InputEvent e = Named(InputEvent::KeyDown, name);
    e.Alt = alt;
    e.Repeat = repeat;
    return e;
}
InputEvent KeyUp(const std::string& name) { return Named(InputEvent::KeyUp, name); }
InputEvent PadDown(const std::string& name) { return Named(InputEvent::PadDown, name); }
InputEvent PadUp(const std::string& name) { return Named(InputEvent::PadUp, name); }
InputEvent PadRead(int index, const PadReading& reading) {
    InputEvent e = Of(InputEvent::PadRead);
    e.Index = index;
    e.Pad = reading;
    return e;
}
InputEvent PadGone(int index) {
    InputEvent e = Of(InputEvent::PadGone);
    e.Index = index;
    return e;
}
InputEvent TouchMoves(const Keys& moves) {
    InputEvent e = Of(InputEvent::TouchMoves);
    e.Moves = moves;
    return e;
}
InputEvent ScriptMoves(const Keys& moves) {
    InputEvent e = Of(InputEvent::ScriptMoves);
    e.Moves = moves;
    return e;
}
// Scales a point of the picture as shown to the screen's own pixels, cutting fractions off. On a
// picture shown 580 x 460, a click at (579, 459) gives 289.5 and 229.5, so X 289 and Y 229.
InputEvent Tap(double x, double y, double shownWidth, double shownHeight) {
    InputEvent e = Of(InputEvent::Tap);
    // Set before the checks, so that each early return hands back a tap marked as outside the
    // screen instead of one at (0, 0), which is a real pixel.
    e.X = e.Y = -1;
    // An empty picture would divide by zero below. Negative points must go before the casts, which
    // cut towards zero: -0.4 would become column 0 and count as a hit.
    if (shownWidth <= 0 || shownHeight <= 0 || x < 0 || y < 0) return e;
    const int sx = static_cast<int>(x * kScreenWidth / shownWidth);
    const int sy = static_cast<int>(y * kScreenHeight / shownHeight);
    // The far edges are exclusive: on the 580 wide picture x = 580 scales to 290, one past the
    // last column.
    if (sx >= kScreenWidth || sy >= kScreenHeight) return e;
    e.X = sx;
    e.Y = sy;
    return e;
}
InputEvent Focus(bool hasFocus, bool pauses) {
    InputEvent e = Of(InputEvent::Focus);
    e.On = hasFocus;
    e.Pauses = pauses;
    return e;
}
InputEvent MenuOpened() { return Of(InputEvent::MenuOpened); }
InputEvent MenuClosed() { return Of(InputEvent::MenuClosed); }
InputEvent Chosen(MenuAction action) {
    InputEvent e = Of(InputEvent::MenuChosen);
    e.Action = action;
    return e;
}
InputEvent AboutClosed() { return Of(InputEvent::AboutClosed); }
InputEvent Poke(const std::string& address, const std::string& value) {
    InputEvent e = Of(InputEvent::Poke);
    e.Address = address;
    e.Value = value;
    return e;
}
InputEvent SettingsChosen(const Settings& values) {
    InputEvent e = Of(InputEvent::SettingsChosen);
    // Assigning fills the optional, which stays empty in events of the other kinds.
    e.Values = values;
    return e;
}
InputEvent GameSpeed(int percent) {
    InputEvent e = Of(InputEvent::GameSpeed);
    e.Percent = percent;
    return e;
}

}  // namespace input

namespace {

// Name and Label point at string literals, so the pointers handed out by the lookups below stay
// valid for the whole run.
struct MenuRow {
    MenuAction Action;
    const char* Name;
    const char* Label;
};
// The menu's entries in the order shown. Watch best run says "Stop watching"
// while a run is shown.
constexpr MenuRow kMenuRows[] = {
    {MenuAction::Restart, "restart", "&Restart"},
    {MenuAction::About, "about", "&About..."},
    {MenuAction::Pause, "pause", "&Pause"},
    {MenuAction::Options, "options", "&Options..."},
    {MenuAction::WatchBestRun, "watch", "&Watch best run"},
    {MenuAction::HallOfFame, "hall", "&Hall of fame"},
    {MenuAction::DailyChallenge, "daily", "&Daily challenge"},
    {MenuAction::RankedGame, "ranked", "Ra&nked game"},
    {MenuAction::DailyRanked, "dailyranked", "Daily ran&ked game"},
    {MenuAction::OnlineBoard, "board", "Online &board"},
    {MenuAction::Quit, "quit", "&Quit"},
};

}  // namespace

// An action without a row gives an empty string, never null, so the result can go straight into a
// std::string.
const char* MenuActionLabel(MenuAction a) {
    for (const MenuRow& row : kMenuRows)
        if (row.Action == a) return row.Label;
    return "";
}

const char* MenuActionName(MenuAction a) {
    for (const MenuRow& row : kMenuRows)
        if (row.Action == a) return row.Name;
    return "";
}

// The match is exact, case included: "hall" finds HallOfFame, while "Hall" or a label such as
// "&Restart" finds nothing.
std::optional<MenuAction> MenuActionFromName(const std::string& name) {
    for (const MenuRow& row : kMenuRows)
        if (name == row.Name) return row.Action;
    return std::nullopt;
}
