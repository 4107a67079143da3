// 99 Red Balloons: a little man who never stops walking grabs rising
// balloons to float up to the top walk and back down, dodging the arrow of a
// bow on the right, and visits the two girls in turn for points.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

constexpr int kMan = 11;
constexpr int kFreeBalloon = 12;
constexpr int kBow = 13;
constexpr int kArrow = 14;
constexpr int kHeldBalloon = 15;  // its Visible counts the balloons held
constexpr int kGirlTopLeft = 16;

constexpr int kGround = 143;  // the man's Y on the ground
constexpr int kTop = 41;      // his Y on the top walk
constexpr int kArrowHome = 188;

// SceneFlags: [0] the bow's step (+1 down, -1 up), [1] the man's mode,
// [2] which girl waits for him (0 top left, 1 bottom right).
constexpr size_t kBowStep = 0;
constexpr size_t kMode = 1;
constexpr size_t kWaitingGirl = 2;
constexpr ScratchLimit kScratch[] = {{kWaitingGirl, 0, 1, "the waiting girl"}};

// The part of the night picture the stars twinkle in.
constexpr SheetRect kNightSky{53, 35, 160, 90};

enum Mode { kWalking = 0, kRising = 1, kSinking = 2 };

void NewFreeBalloon(Game& g, int spread, int left) {
    PlaceSprite(g, kFreeBalloon, {left + Random(g, spread), 156, cells::red_balloons::kBalloon});
}

void Walk(Game& g) {
    Sprite& man = g.Sprites[kMan];
    Sprite& free = g.Sprites[kFreeBalloon];
    Sprite& held = g.Sprites[kHeldBalloon];

    // The waiting girl waves her pink face; the other one just stands.
    const int waiting = kGirlTopLeft + g.SceneFlags[kWaitingGirl];
    const int other = kGirlTopLeft + 1 - g.SceneFlags[kWaitingGirl];
    g.Sprites[waiting].Col = cells::little_man::kGirl.Col + (g.SceneTick / 3) % 2;
    g.Sprites[other].Col = cells::little_man::kGirl.Col;
    const Sprite& girl = g.Sprites[waiting];
    if (BoxesOverlap({man.X, man.Y, 9, 21}, {girl.X, girl.Y, 9, 21})) {
        g.SceneFlags[kWaitingGirl] = 1 - g.SceneFlags[kWaitingGirl];
        RaiseEvent(g, GameEvent::BalloonsGirl);
        SetScore(g, g.Score + 10);
    }

    // He walks on, the held balloons a little ahead of his raised hand.
    man.X += g.VelX;
    if (g.VelX > 0) {
        man.Col = cells::little_man::kRight.Col + (man.X / 2) % 2;
        held.X = man.X + 4;
    } else {
        man.Col = cells::little_man::kLeft.Col + (man.X / 2) % 2;
        held.X = man.X - 3;
    }

    if (free.Y < 40) {
        NewFreeBalloon(g, 120, 63);
    } else {
        free.Y -= 1;
    }
    free.Col = cells::red_balloons::kBalloon.Col + free.Y % 2;

    // Only the first frame of a fire press grabs.
    if (BoxesOverlap({man.X, man.Y, 9, 21}, {free.X, free.Y, 9, 21}) && g.VelY == -1) {
        free.Visible = 0;
        RaiseEvent(g, GameEvent::BalloonsGrab);
        held.Visible = static_cast<uint8_t>(held.Visible + 1);
        if (held.Visible == 1 && man.Y < 100) {
            g.SceneFlags[kMode] = kSinking;
        } else if (held.Visible == 2 && man.Y > 100) {
            g.SceneFlags[kMode] = kRising;
        } else {
            NewFreeBalloon(g, 150, 53);
        }
    }

    // The bow bobs up and down with its arrow ten pixels below it.
    Sprite& bow = g.Sprites[kBow];
    Sprite& arrow = g.Sprites[kArrow];
    if (bow.Y < 65 || bow.Y > 105) g.SceneFlags[kBowStep] = g.SceneFlags[kBowStep] == 1 ? -1 : 1;
    bow.Y += g.SceneFlags[kBowStep];
    arrow.Y += g.SceneFlags[kBowStep];

    held.Y = man.Y - 10;
    ClampToArea(28, 35, 208, 175, man.X, man.Y, 10, 22);
}

// Back to walking after a ride: the arrow is reloaded, the free balloon shows
// again where it was, and the balloons in his hand are gone.
void Land(Game& g, int y) {
    RaiseEvent(g, GameEvent::Land);
    g.SceneFlags[kMode] = kWalking;
    g.Sprites[kFreeBalloon].Visible = 1;
    g.Sprites[kHeldBalloon].Visible = 0;
    g.Sprites[kMan].Y = y;
    g.Sprites[kArrow].X = kArrowHome;
}

void Rise(Game& g) {
    Sprite& man = g.Sprites[kMan];
    Sprite& held = g.Sprites[kHeldBalloon];
    Sprite& arrow = g.Sprites[kArrow];
    man.Y -= 1;
    held.Y -= 1;
    if (arrow.X > 26) arrow.X -= 2;
    if (BoxesOverlap({held.X, held.Y, 9, 21}, {arrow.X, arrow.Y, 12, 7})) {
        held.Visible = 0;
        g.SceneFlags[kMode] = kSinking;
        RaiseEvent(g, GameEvent::BalloonsPop);
        RaiseEvent(g, GameEvent::BalloonsFall);
    }
    if (man.Y < 40) Land(g, kTop);
}

void Sink(Game& g) {
    Sprite& man = g.Sprites[kMan];
    man.Y += 1;
    g.Sprites[kHeldBalloon].Y += 1;
    if (man.Y > kGround) Land(g, kGround);
}

}  // namespace

void RedBalloonsSetUp(Game& g) {
    ScatterStars(g, kNightSky);
    PlaceSprite(g, kMan, {123, kGround, cells::little_man::kLeft});
    NewFreeBalloon(g, 120, 63);
    PlaceSprite(g, kBow, {193, 65, cells::red_balloons::kBow});
    PlaceSprite(g, kArrow, {kArrowHome, 75, cells::red_balloons::kArrow});
    PlaceSprite(g, kHeldBalloon, {123, kGround, cells::red_balloons::kBalloon, 0});
    PlaceSprite(g, kGirlTopLeft, {34, 43, cells::little_man::kGirl});
    PlaceSprite(g, kGirlTopLeft + 1, {190, 142, cells::little_man::kGirl});
    g.SceneFlags[kBowStep] = 1;
    g.SceneFlags[kMode] = kWalking;
    g.SceneFlags[kWaitingGirl] = 0;
    g.VelX = 2;
}

void RedBalloonsPlay(Game& g) {
    switch (g.SceneFlags[kMode]) {
        case kRising:
            Rise(g);
            break;
        case kSinking:
            Sink(g);
            break;
        default:
            Walk(g);
            break;
    }
}

void RedBalloonsInput(Game& g) {
    if (g.KeyLeft) g.VelX = -2;
    if (g.KeyRight) g.VelX = 2;
    if (g.KeyFire) {
        g.VelY = g.VelY == 0 ? -1 : -2;
    } else {
        g.VelY = 0;
    }
}

std::span<const ScratchLimit> RedBalloonsScratch() { return kScratch; }
