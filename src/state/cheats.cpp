// Cheat codes.
#include "state/cheats.h"

#include <cctype>
#include <cstring>

// Turns what is typed into the poke row into a change of the game's cheat mode. Raw keys first
// pass through the two box functions, which filter, upper-case and cut them; ApplyPoke then
// compares the resulting texts exactly, so it must be given box contents and not raw typing.
// ConvertToInteger serves only the code that carries a number, and its failure is what keeps the
// dialog open.
bool PokeKeyAllowed(char typed) {
    const unsigned char c = static_cast<unsigned char>(typed);
    if (c <= ' ' || c == 127) return true;  // blanks and control keys pass
    return c != 0 && std::strchr("1234567890HBA&", c) != nullptr;
}

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::string TypeIntoAddressBox(const std::string& typed) {
    std::string box;
    for (char c : typed) {
        if (box.size() >= kPokeAddressLength) break;
        // The filter sees the key before Upper does, so lower-case letters are lost: "&hb27a"
        // leaves "&27".
        if (!PokeKeyAllowed(c)) continue;
        if (static_cast<unsigned char>(c) < ' ' || c == 127) continue;  // keys, not text
        box.push_back(Upper(c));
    }
    return box;
}

std::string TypeIntoValueBox(const std::string& typed) {
    std::string box;
    for (char c : typed) {
        if (box.size() >= kPokeValueLength) break;
        // Without the cast, bytes above 127 would count as control keys wherever char is signed.
        if (static_cast<unsigned char>(c) < ' ' || c == 127) continue;
        box.push_back(Upper(c));
    }
    return box;
}

// On failure out is left untouched.
bool ConvertToInteger(const std::string& text, int32_t& out) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;  // leading spaces only, as the framework
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digit after it fails here, as does empty or blank text.
    if (i >= text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * base + digit;
        // Checked after each digit, so a long text cannot overflow value.
        if (value > 0xFFFFFFFFLL) return false;
    }
    if (negative) value = -value;
    // The sign is applied first, so -2147483648 fits while 2147483648 does not.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

PokeResult ApplyPoke(Game& g, const std::string& address, const std::string& value) {
    struct Code {
        const char* address;
        const char* value;
        Cheat mode;
    };
    static const Code kCodes[] = {{"7429", "9", kCheatDoorsStayOpen},
                                  {"6813", "9", kCheatUnlimitedLives},
                                  {"18425", "0", kCheatSpectrum},
                                  {"9061", "496", kCheatMuseum}};
    for (const Code& code : kCodes) {
        // Both texts must match whole; a leading blank is enough to miss.
        if (address == code.address && value == code.value) {
            g.CheatMode = code.mode;
            RaiseEvent(g, GameEvent::CheatAccepted);
        }
    }
    if (address == "&HB27A") {
        int32_t n = 0;
        // Converted before anything is written, so a bad number leaves mode and doors alone. "$FF"
        // puts 255 in every door.
        if (!ConvertToInteger(value, n)) {
            return PokeResult{false, "'" + value + "' is not a valid integer value"};
        }
        g.CheatMode = kCheatSameRoom;
        for (auto& column : g.Doors)
            for (int32_t& door : column) door = n;
        RaiseEvent(g, GameEvent::CheatAccepted);
    }
    // An unknown code also ends here and closes the dialog without an error.
    return PokeResult{};
}
