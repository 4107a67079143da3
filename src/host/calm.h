// Calm flashing: the picture drawn so that nothing on it flashes more than
// three times a second, while the game itself runs exactly as always (its
// sprite table, its screen and every trace stay as they are). It watches the
// sprite table frame by frame; a slot that blinks (its visible flag turning
// on and off quickly, like "GET READY", "GAME OVER!", "READY!" and the
// title's banner) is drawn lit for as long as the blinking goes on. The
// picture is drawn afresh from a copy of the game with those slots lit.
#pragma once

#include <array>
#include <cstdint>

#include "base/bitmap.h"
#include "state/game.h"

class CalmPicture {
public:
    // After each frame the game steps.
    void Observe(const Game& g);
    // Forgets what it saw (a restart).
    void Reset() { *this = CalmPicture{}; }
    // True when the calm picture differs from the game's screen; then it is
    // drawn into out.
    bool Draw(const Game& g, Bitmap& out) const;
    // Whether a slot is held lit now.
    bool Holds(int slot) const;

    // The fields a save state keeps (state/state_io.h); c: this class, const or not.
    template <class Io, class C>
    static void StateFields(Io& io, C& c) {
        for (auto& slot : c.slots_) {
            io(slot.LastVisible);
            io(slot.Turns);
            io(slot.LastTurn);
            io(slot.LastLit);
        }
        io(c.frame_);
    }

private:
    // Per slot: frames since it last turned on or off (a count of recent
    // turns, fading), and since it was last seen lit.
    struct SlotWatch {
        uint8_t LastVisible = 0;
        int32_t Turns = 0;          // turns within the recent window
        int64_t LastTurn = -1000;   // frame of the last turn
        int64_t LastLit = -1000;    // frame it was last lit
    };
    std::array<SlotWatch, kSpriteSlots> slots_{};
    int64_t frame_ = 0;
};
