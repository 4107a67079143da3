// Calm flashing: which slots blink, and the picture with them held lit.
#include "host/calm.h"

#include <memory>

#include "game/frame.h"

namespace {

// A slot that turned on or off at least this many times (lit, dark, lit
// again), each within kBlinkGap frames of the one before, blinks.
constexpr int kBlinkTurns = 3;
constexpr int64_t kBlinkGap = 10;
// A blinking slot stays lit in the picture while it was lit in the game
// within this many frames: the longest dark spell of a blink.
constexpr int64_t kHoldFrames = 6;

}  // namespace

void CalmPicture::Observe(const Game& g) {
    ++frame_;
    for (int i = 0; i < kSpriteSlots; ++i) {
        SlotWatch& w = slots_[static_cast<size_t>(i)];
        const bool lit = g.Sprites[static_cast<size_t>(i)].Visible != 0;
        if (lit != (w.LastVisible != 0)) {
            w.Turns = frame_ - w.LastTurn <= kBlinkGap ? w.Turns + 1 : 1;
            w.LastTurn = frame_;
        } else if (frame_ - w.LastTurn > kBlinkGap) {
            w.Turns = 0;
        }
        if (lit) w.LastLit = frame_;
        w.LastVisible = lit ? 1 : 0;
    }
}

bool CalmPicture::Holds(int slot) const {
    const SlotWatch& w = slots_[static_cast<size_t>(slot)];
    return w.Turns >= kBlinkTurns && frame_ - w.LastLit <= kHoldFrames;
}

bool CalmPicture::Draw(const Game& g, Bitmap& out) const {
    bool any = false;
    for (int i = 0; i < kSpriteSlots; ++i)
        if (Holds(i) && g.Sprites[static_cast<size_t>(i)].Visible == 0) any = true;
    if (!any) return false;
    // A copy of the game with the blinking slots lit, drawn as the game draws.
    auto calm = std::make_unique<Game>(g);
    for (int i = 0; i < kSpriteSlots; ++i)
        if (Holds(i) && calm->Sprites[static_cast<size_t>(i)].Visible == 0) calm->Sprites[static_cast<size_t>(i)].Visible = 1;
    if (out.Width != g.Screen.Width || out.Height != g.Screen.Height) out = g.Screen;
    DrawFrame(*calm, out);
    return true;
}
