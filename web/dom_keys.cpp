// KeyboardEvent codes to key names.
#include "dom_keys.h"

#include "host/input/bindings.h"

namespace {

struct DomKey {
    const char* Code;
    const char* Name;
};
constexpr DomKey kDomKeys[] = {
    {"ArrowLeft", "Left"},     {"ArrowRight", "Right"},   {"ArrowUp", "Up"},         {"ArrowDown", "Down"},
    {"Space", "Space"},        {"Tab", "Tab"},            {"Backspace", "Backspace"}, {"Insert", "Ins"},
    {"Delete", "Del"},         {"Home", "Home"},          {"End", "End"},            {"PageUp", "PgUp"},
    {"PageDown", "PgDown"},    {"ControlLeft", "Ctrl"},   {"ControlRight", "Ctrl"},  {"ShiftLeft", "Shift"},
    {"ShiftRight", "Shift"},   {"MetaLeft", "Meta"},      {"MetaRight", "Meta"},     {"AltLeft", "Alt"},
    {"AltRight", "Alt"},       {"Escape", "Esc"},         {"Enter", "Return"},       {"NumpadEnter", "Enter"},
    {"NumpadAdd", "+"},        {"NumpadSubtract", "-"},   {"Minus", "-"},            {"Comma", ","},
    {"Period", "."},           {"Slash", "/"},            {"Semicolon", ";"},        {"Quote", "'"},
    {"BracketLeft", "["},      {"BracketRight", "]"},     {"Backslash", "\\"},       {"Backquote", "`"},
};

}  // namespace

std::string KeyNameFromDom(const std::string& code, const std::string& key) {
    // Letters and digits by where they are, so W A S D stay under the left
    // hand on any keyboard layout.
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0) return CanonicalKeyName(code.substr(3));
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0) return code.substr(5);
    // The key that gives = and, with Shift, +: the character decides.
    if (code == "Equal") return key == "+" ? "+" : "=";
    for (const DomKey& k : kDomKeys)
        if (code == k.Code) return k.Name;
    if (!code.empty() && code[0] == 'F') {
        const std::string name = CanonicalKeyName(code);
        if (!name.empty()) return name;
    }
    // Keys without a code (some virtual keyboards): the character, when it
    // is one the table knows.
    if (code.empty() || code == "Unidentified") {
        if (key == " ") return "Space";
        return CanonicalKeyName(key);
    }
    return {};
}
