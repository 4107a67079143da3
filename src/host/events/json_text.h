// The game's texts as JSON strings, for what front ends hand out as JSON:
// dorb-sim's trace, the page's state for its tests. The texts are Latin-1
// (the font's dot is the byte 0xB0, a degree sign).
#pragma once

#include <string>

// Latin-1 bytes to UTF-8, escaped and quoted for a JSON string.
std::string JsonString(const std::string& latin1);
