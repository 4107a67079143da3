// The game events of one frame: what happened that a front end may want to
// react to (a sound, a rumble). The frame step empties the list before the
// scene's steps run; the scenes add to it with RaiseEvent. The list never
// changes what the game does: no rule reads it.
#pragma once

#include <array>
#include <cstdint>

enum class GameEvent : uint8_t {
    None = 0,  // never raised; the list's empty value
};

// A fixed-size list, so that raising an event never allocates. A frame has
// only a handful of events; any beyond the capacity are counted and dropped.
struct FrameEvents {
    static constexpr int kCapacity = 32;
    std::array<GameEvent, kCapacity> Items{};
    int Count = 0;
    int Dropped = 0;

    const GameEvent* begin() const { return Items.data(); }
    const GameEvent* end() const { return Items.data() + Count; }
    void Clear() { Count = 0; Dropped = 0; }
    void Add(GameEvent e) {
        if (Count < kCapacity) Items[static_cast<size_t>(Count++)] = e;
        else ++Dropped;
    }
};
