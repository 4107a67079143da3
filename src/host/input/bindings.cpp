// The actions table, the default keys and the key names the table knows.
#include "host/input/bindings.h"

#include <algorithm>
#include <cctype>

namespace {

// The rows must stand in the order of enum Action, because InfoOf indexes this table with the
// enum's number and does not search it. An action added to the enum needs its row at the same
// place: a row left out at the end would hold null names, which ActionFromSettingName would then
// compare.
constexpr std::array<ActionInfo, kActionCount> kActions = {{
    {Action::Left, "left", "LEFT"},
    {Action::Right, "right", "RIGHT"},
    {Action::Up, "up", "UP"},
    {Action::Down, "down", "DOWN"},
    {Action::Fire, "fire", "FIRE"},
    {Action::Pause, "pause", "PAUSE"},
    {Action::Sound, "sound", "SOUND"},
    {Action::Menu, "menu", "MENU"},
    {Action::ZoomIn, "zoomIn", "ZOOM IN"},
    {Action::ZoomOut, "zoomOut", "ZOOM OUT"},
    {Action::FullScreen, "fullScreen", "FULL SCREEN"},
}};

// The named keys besides letters, digits and F1..F24, as the settings file
// has always written them, and the other spellings people use.
struct NamedKey {
    // A spelling that is accepted, matched without regard to case.
    const char* Name;
    // The spelling that bindings store and the lookups compare exactly.
    const char* Canonical;
};
// Return and Enter stay two keys, as do + and =, so an action meant for both must list both.
constexpr NamedKey kNamedKeys[] = {
    {"Left", "Left"},     {"Right", "Right"},       {"Up", "Up"},         {"Down", "Down"},
    {"Space", "Space"},   {"Tab", "Tab"},           {"Backspace", "Backspace"},
    {"Ins", "Ins"},       {"Insert", "Ins"},        {"Del", "Del"},       {"Delete", "Del"},
    {"Home", "Home"},     {"End", "End"},           {"PgUp", "PgUp"},     {"PageUp", "PgUp"},
    {"PgDown", "PgDown"}, {"PageDown", "PgDown"},   {"Ctrl", "Ctrl"},     {"Control", "Ctrl"},
    {"Shift", "Shift"},   {"Meta", "Meta"},         {"Alt", "Alt"},       {"AltGr", "AltGr"},
    {"Esc", "Esc"},       {"Escape", "Esc"},        {"Return", "Return"}, {"Enter", "Enter"},
    {"+", "+"},           {"=", "="},               {"-", "-"},           {",", ","},
    {".", "."},           {"/", "/"},               {";", ";"},           {"'", "'"},
    {"[", "["},           {"]", "]"},               {"\\", "\\"},         {"`", "`"},
};

// A string of blanks alone has to return early, since substr from npos would throw. For " Esc " a
// is 1 and b is 3, which gives three characters.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Equal length is checked first, so the loop can index both strings. The casts matter because
// tolower is undefined for a negative char, and a settings file may hold such bytes.
bool SameLetters(const std::string& a, const char* b) {
    const size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Tries a letter or digit, then the named keys, then F1 to F24. A lone "F" is a letter and has
// left before the function key test.
std::string CanonicalSingleKey(const std::string& name) {
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) return std::string(1, static_cast<char>(std::toupper(c)));
        if (std::isdigit(c)) return name;
    }
    for (const NamedKey& k : kNamedKeys)
        if (SameLetters(name, k.Name)) return k.Canonical;
    // At most two digits can follow the F, so stoi below cannot overflow. "f11" becomes "F11";
    // "F05" fails on its leading zero and "F25" on the range, and both end as an empty string.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        const std::string digits = name.substr(1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
            digits[0] != '0') {
            const int n = std::stoi(digits);
            if (n >= 1 && n <= 24) return "F" + digits;
        }
    }
    return {};
}

}  // namespace

const std::array<ActionInfo, kActionCount>& Actions() { return kActions; }

// Takes a real action only; Action::Count would index past the end.
const ActionInfo& InfoOf(Action a) { return kActions[static_cast<size_t>(a)]; }

// The match is exact, case included, unlike the one for key names.
std::optional<Action> ActionFromSettingName(const std::string& name) {
    for (const ActionInfo& a : kActions)
        if (name == a.SettingName) return a.Id;
    return std::nullopt;
}

// The names here must be canonical already: BindingsProblem refuses other spellings, and
// ActionOfKey compares them as they stand.
Bindings DefaultBindings() {
    Bindings b;
    auto set = [&b](Action a, std::vector<std::string> keys) { b[static_cast<size_t>(a)] = std::move(keys); };
    set(Action::Left, {"Left", "A"});
    set(Action::Right, {"Right", "D"});
    set(Action::Up, {"Up", "W"});
    set(Action::Down, {"Down", "S"});
    set(Action::Fire, {"Space", "Ctrl", "Z"});
    set(Action::Pause, {"P"});
    set(Action::Sound, {"M"});
    set(Action::Menu, {"Esc"});
    set(Action::ZoomIn, {"+", "="});
    set(Action::ZoomOut, {"-"});
    set(Action::FullScreen, {"F11", "Alt+Return", "Alt+Enter"});
    return b;
}

std::string CanonicalKeyName(const std::string& raw) {
    const std::string name = Trim(raw);
    // "alt+ return" gives "Alt+Return", and "Alt++" gives "Alt++", the plus key with Alt held. A
    // bare "Alt+" is too short for this branch and comes out empty as an unknown key.
    if (name.size() > 4 && SameLetters(name.substr(0, 4), "Alt+")) {
        const std::string key = CanonicalSingleKey(Trim(name.substr(4)));
        // Alt cannot modify itself. A second prefix, as in "Alt+Alt+X", fails as well, because
        // CanonicalSingleKey knows no "Alt+X".
        if (key.empty() || key == "Alt") return {};
        return "Alt+" + key;
    }
    return CanonicalSingleKey(name);
}

// Were a key listed under two actions, the one earlier in the enum would win; BindingsProblem
// refuses such bindings.
std::optional<Action> ActionOfKey(const Bindings& b, const std::string& key) {
    for (size_t a = 0; a < b.size(); ++a)
        if (std::find(b[a].begin(), b[a].end(), key) != b[a].end()) return static_cast<Action>(a);
    return std::nullopt;
}

Keys MovesHeld(const Bindings& b, const std::set<std::string>& held) {
    auto any = [&](Action a) {
        for (const std::string& k : b[static_cast<size_t>(a)])
            if (held.count(k)) return true;
        return false;
    };
    // The flags go in the order left, right, up, down, fire. Opposite directions held together are
    // both reported.
    return Keys{any(Action::Left), any(Action::Right), any(Action::Up), any(Action::Down), any(Action::Fire)};
}

// Reports the first problem only, going through the actions in table order.
std::string BindingsProblem(const Bindings& b) {
    std::set<std::string> seen;
    for (const ActionInfo& info : kActions) {
        const std::vector<std::string>& keys = b[static_cast<size_t>(info.Id)];
        if (keys.empty()) return std::string(info.SettingName) + " names no key";
        for (const std::string& k : keys) {
            // A known key in another spelling is refused too: "ctrl" comes back as "Ctrl" and so
            // differs from itself.
            if (CanonicalKeyName(k) != k) return std::string(info.SettingName) + " names '" + k + "', which is not a key";
            // One set serves all the actions, so a key listed twice under the same action is
            // caught here as well.
            if (!seen.insert(k).second)
                return std::string(info.SettingName) + " names '" + k + "', which another action has";
        }
    }
    return {};
}
