// The poke row of the About dialog: five address/value codes that switch the
// cheat mode, the last of which also writes a number into every door. The
// dialog and the simulator's "poke" lines both go through these functions.
#pragma once

#include <string>

#include "state/game.h"

constexpr int kPokeAddressLength = 6;
constexpr int kPokeValueLength = 3;

// The address box's key filter: true when the typed character is let through
// (a blank or control character, or one of "1234567890HBA&"; case-sensitive).
bool PokeKeyAllowed(char typed);

// What the address box holds after typing the text key by key: filtered,
// upper case, at most six characters. The value box: upper case, three.
std::string TypeIntoAddressBox(const std::string& typed);
std::string TypeIntoValueBox(const std::string& typed);

// The text-to-integer conversion of the dialog: leading spaces, an optional
// sign, "$" or "0x" for hexadecimal, nothing after the digits.
bool ConvertToInteger(const std::string& text, int32_t& out);

struct PokeResult {
    bool Closes = true;          // false: the dialog stays open with Error shown
    std::string Error;           // "'%s' is not a valid integer value"
};

// "Ok" with the two box texts. A mode-5 code whose value is not a number
// changes nothing at all and reports the error.
PokeResult ApplyPoke(Game& g, const std::string& address, const std::string& value);
