// The poke row's two boxes: what each holds after a text is typed into it.
// One table for the game's own rule, the Qt boxes and the About dialog.
// The address box lets through digits, "&", "H", "B", "A" and blanks, at
// most six; the value box takes any character, upper-cased, at most three.
#pragma once

namespace poke_box_cases {

struct PokeBoxCase {
    const char* text;
    const char* address;  // what the address box then holds
    const char* value;    // what the value box then holds
};

inline constexpr PokeBoxCase kPokeBoxCases[] = {
    {"&HB27A", "&HB27A", "&HB"},
    {"&hb27a", "&27", "&HB"},  // lower-case letters never reach the address box
    {"7429", "7429", "742"},
    {"7 9", "7 9", "7 9"},  // blanks pass the filter
    {"1234567890", "123456", "123"},
    {"742912345", "742912", "742"},
    {"x9z", "9", "X9Z"},
    {"zzzzzz12", "12", "ZZZ"},  // filtered first, then cut, as keys would be
    {"xyz!$", "", "XYZ"},
    {"0x1f", "01", "0X1"},
    {"h", "", "H"},
    {"H", "H", "H"},
    {"ab", "", "AB"},
    {"AB", "AB", "AB"},
    {"", "", ""},
};

}  // namespace poke_box_cases
