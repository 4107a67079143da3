// The keys held down on the game window, as its key events report them, and
// the five key flags a frame reads from them.
#pragma once

#include <set>

#include "state/game.h"

class HeldKeys {
public:
    void Press(int qtKey) { held_.insert(qtKey); }
    void Release(int qtKey) { held_.erase(qtKey); }
    // Focus lost: the window no longer hears releases, so nothing stays held.
    void ReleaseAll() { held_.clear(); }
    bool IsHeld(int qtKey) const { return held_.count(qtKey) != 0; }
    // Arrows and space as the five flags of one frame.
    Keys Poll() const;

private:
    std::set<int> held_;
};
