// Calm flashing: which slots blink, and the picture with them held lit.
#include "host/screens/calm.h"

#include <algorithm>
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
// In the corridor the picture's view stays put while the game's moves
// within kDeadZone of it (a jump rises 55 pixels and falls back in 21
// frames), trails it at that distance when it goes further (a lift), and once
// the game's view has been still for kRestFrames (the hero walking or
// standing) comes to it a pixel a frame.
constexpr int32_t kDeadZone = 56;
constexpr int32_t kRestFrames = 4;

// Scenes where the view follows the hero through the hotel.
bool FollowsTheHero(int32_t scene) {
    return scene == kSceneCorridor || scene == kSceneCaught || scene == kSceneDoorOpening || scene == kSceneLiftUp ||
           scene == kSceneLiftDown;
}

}  // namespace

void CalmPicture::Observe(const Game& g) {
    ++frame_;
    FollowView(g);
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

void CalmPicture::FollowView(const Game& g) {
    const int32_t target = g.ViewY;
    const bool following = frame_ > 1 && FollowsTheHero(scene_) && FollowsTheHero(g.Scene);
    stillFrames_ = target == lastGameViewY_ ? stillFrames_ + 1 : 0;
    lastGameViewY_ = target;
    scene_ = g.Scene;
    // Anywhere else, or on entering the corridor (a cut), the game's view.
    if (!following) {
        viewY_ = target;
        return;
    }
    if (viewY_ < target - kDeadZone) viewY_ = target - kDeadZone;
    else if (viewY_ > target + kDeadZone) viewY_ = target + kDeadZone;
    else if (stillFrames_ >= kRestFrames && viewY_ != target) viewY_ += viewY_ < target ? 1 : -1;
}

bool CalmPicture::Holds(int slot) const {
    const SlotWatch& w = slots_[static_cast<size_t>(slot)];
    return w.Turns >= kBlinkTurns && frame_ - w.LastLit <= kHoldFrames;
}

bool CalmPicture::Draw(const Game& g, Bitmap& out) const {
    bool any = viewY_ != g.ViewY;
    for (int i = 0; i < kSpriteSlots; ++i)
        if (Holds(i) && g.Sprites[static_cast<size_t>(i)].Visible == 0) any = true;
    if (!any) return false;
    // A copy of the game with the blinking slots lit and the picture's view,
    // drawn as the game draws.
    auto calm = std::make_unique<Game>(g);
    calm->ViewY = viewY_;
    for (int i = 0; i < kSpriteSlots; ++i)
        if (Holds(i) && calm->Sprites[static_cast<size_t>(i)].Visible == 0) calm->Sprites[static_cast<size_t>(i)].Visible = 1;
    if (out.Width != g.Screen.Width || out.Height != g.Screen.Height) out = g.Screen;
    DrawFrame(*calm, out);
    return true;
}
