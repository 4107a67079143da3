// Qt's keys by the names the session's bindings table uses.
#pragma once

#include <string>

// The name of a Qt key code as the bindings table writes it ("Left", "A",
// "Space", "Ctrl", "Esc", "F11"); empty for a key the table does not know.
std::string KeyNameOf(int qtKey);
