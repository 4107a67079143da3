// The player's actions and the keys bound to them, by name. One table for
// every front end: a front end turns its key events into the names below
// ("Left", "A", "Space", "Ctrl", "Esc", "F11"), and the session looks them
// up here. The defaults are the keys the game has always had.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "state/game.h"

enum class Action : int {
    Left, Right, Up, Down, Fire,  // the five moves the game reads
    Pause, Sound, Menu,           // the session's own
    ZoomIn, ZoomOut, FullScreen,  // what only a window can do
    Count
};
constexpr int kActionCount = static_cast<int>(Action::Count);

struct ActionInfo {
    Action Id;
    const char* SettingName;  // its name in the settings file's [keys] group
    const char* Label;        // how a screen names it
};
// Every action, in table order.
const std::array<ActionInfo, kActionCount>& Actions();
const ActionInfo& InfoOf(Action a);
// The action whose setting name this is.
std::optional<Action> ActionFromSettingName(const std::string& name);

// The keys of each action, by name, in the order the player listed them.
using Bindings = std::array<std::vector<std::string>, kActionCount>;

// Arrows or W A S D to move; Space, Ctrl or Z to fire; P pause; M sound;
// Esc the menu; + (or =) and - zoom; F11 or Alt+Return full screen.
Bindings DefaultBindings();

// A key name as the table writes it, whatever its case ("ctrl" and "Control"
// are "Ctrl", "a" is "A", "Escape" is "Esc"); empty for a name that is not
// exactly one known key. "Alt+" before a key names that key with Alt held.
std::string CanonicalKeyName(const std::string& name);

// The action a key (by canonical name) is bound to, if any.
std::optional<Action> ActionOfKey(const Bindings& b, const std::string& key);

// The five move flags from the keys held.
Keys MovesHeld(const Bindings& b, const std::set<std::string>& held);

// Why bindings cannot be used: a name that is no key, a key bound to two
// actions, an action with no key; empty when they are fine.
std::string BindingsProblem(const Bindings& b);
