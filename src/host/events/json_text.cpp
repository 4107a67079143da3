// Latin-1 text written as a JSON string.
#include "host/events/json_text.h"

#include <cstdio>

std::string JsonString(const std::string& latin1) {
    std::string out = "\"";
    // Read as unsigned, because a signed char would make bytes from 0x80 up negative and send them
    // into the control character branch.
    for (unsigned char c : latin1) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            // Two UTF-8 bytes hold any such byte: 0xB0 becomes 0xC2 0xB0.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    out.push_back('"');
    return out;
}
