// The keys held down on the game window, as its key events report them, the
// player's bindings of keys to the five moves, and the five key flags a frame
// reads from them.
#pragma once

#include <QString>

#include <set>
#include <vector>

#include "state/game.h"

// Qt key codes bound to each of the five moves; any one of them held sets the
// move's flag.
struct KeyBindings {
    std::vector<int> Left, Right, Up, Down, Fire;
    bool operator==(const KeyBindings&) const = default;
};

// Arrows or W A S D to move; space, Ctrl or Z to fire.
KeyBindings DefaultKeyBindings();

// Keys the window keeps for itself (menu, pause, zoom, full screen, sound):
// never game keys.
bool IsWindowKey(int qtKey);

// A key's name as the settings file writes it ("Left", "A", "Space", "Ctrl"),
// and back; 0 for a name that is not exactly one key.
QString KeyName(int qtKey);
int KeyFromName(const QString& name);

class HeldKeys {
public:
    void Press(int qtKey) { held_.insert(qtKey); }
    void Release(int qtKey) { held_.erase(qtKey); }
    // Focus lost: the window no longer hears releases, so nothing stays held.
    void ReleaseAll() { held_.clear(); }
    bool IsHeld(int qtKey) const { return held_.count(qtKey) != 0; }
    void SetBindings(const KeyBindings& bindings) { bindings_ = bindings; }
    const KeyBindings& Bindings() const { return bindings_; }
    // The bound keys as the five flags of one frame.
    Keys Poll() const;

private:
    bool AnyHeld(const std::vector<int>& keys) const;
    std::set<int> held_;
    KeyBindings bindings_ = DefaultKeyBindings();
};
