// Calm flashing: the picture drawn so that nothing on it flashes more than
// three times a second, while the game itself runs exactly as always (its
// sprite table, its screen and every trace stay as they are). It watches the
// sprite table frame by frame; a slot that blinks (its visible flag turning
// on and off quickly, like "GET READY", "GAME OVER!", "READY!" and the
// title's banner) is drawn lit for as long as the blinking goes on. In the
// corridor the picture's view follows the game's up and down gently, so a
// jump moves the hero, not the whole hotel. The picture is drawn afresh from
// a copy of the game with those slots lit and that view.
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
    // The top of the picture's view on the background sheet.
    int32_t ViewY() const { return viewY_; }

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
        io(c.viewY_);
        io(c.scene_);
        io(c.lastGameViewY_);
        io(c.stillFrames_);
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
    // The picture's view; it trails the game's in the corridor and is the
    // game's everywhere else.
    int32_t viewY_ = 0;
    int32_t scene_ = 0;          // the scene it last saw
    int32_t lastGameViewY_ = 0;  // the game's view it last saw
    int32_t stillFrames_ = 0;    // frames the game's view has not moved

    void FollowView(const Game& g);
};
