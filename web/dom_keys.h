// Keys of a web page's keyboard events by the names the bindings table uses.
// Plain C++ so the translation is tested with the rest of the session.
#pragma once

#include <string>

// The name of the key a KeyboardEvent reports (its code, the physical key,
// and its key, the character typed); empty for a key the table does not know.
std::string KeyNameFromDom(const std::string& code, const std::string& key);
