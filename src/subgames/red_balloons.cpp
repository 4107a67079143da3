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

enum Mode { kWalking = 0, kRising = 1, kSinking = 2 };

Sprite& Slot(Game& g, int i) { return g.Sprites[static_cast<size_t>(i)]; }

void NewFreeBalloon(Game& g, int spread, int left) {
    PlaceSprite(g, kFreeBalloon, left + Random(g, spread), 156, 4, 11, 1, false);
}

void SetUp(Game& g) {
    for (StarPoint& s : g.Stars) {
        s.X = 53 + Random(g, 160);
        s.Y = 35 + Random(g, 90);
        s.Grey = 200;
    }
    PlaceSprite(g, kMan, 123, kGround, 0, 10, 1, false);
    NewFreeBalloon(g, 120, 63);
    PlaceSprite(g, kBow, 193, 65, 2, 11, 1, false);
    PlaceSprite(g, kArrow, kArrowHome, 75, 3, 11, 1, false);
    PlaceSprite(g, kHeldBalloon, 123, kGround, 4, 11, 0, false);
    PlaceSprite(g, kGirlTopLeft, 34, 43, 0, 11, 1, false);
    PlaceSprite(g, kGirlTopLeft + 1, 190, 142, 0, 11, 1, false);
    g.SceneFlags[0] = 1;
    g.SceneFlags[1] = kWalking;
    g.SceneFlags[2] = 0;
    g.VelX = 2;
}

void Walk(Game& g) {
    Sprite& man = Slot(g, kMan);
    Sprite& free = Slot(g, kFreeBalloon);
    Sprite& held = Slot(g, kHeldBalloon);

    // The waiting girl waves her pink face; the other one just stands.
    const int waiting = kGirlTopLeft + g.SceneFlags[2];
    const int other = kGirlTopLeft + 1 - g.SceneFlags[2];
    Slot(g, waiting).Col = (g.SceneTick / 3) % 2;
    Slot(g, other).Col = 0;
    const Sprite& girl = Slot(g, waiting);
    if (BoxesOverlap(man.X, man.Y, girl.X, girl.Y, 21, 9, 21, 9, 0, 0)) {
        g.SceneFlags[2] = 1 - g.SceneFlags[2];
        RaiseEvent(g, GameEvent::BalloonsGirl);
        SetScore(g, g.Score + 10);
    }

    // He walks on, the held balloons a little ahead of his raised hand.
    man.X += g.VelX;
    if (g.VelX > 0) {
        man.Col = 2 + ((man.X / 2) % 2);
        held.X = man.X + 4;
    } else {
        man.Col = (man.X / 2) % 2;
        held.X = man.X - 3;
    }

    if (free.Y < 40) {
        NewFreeBalloon(g, 120, 63);
    } else {
        free.Y -= 1;
    }
    free.Col = 4 + (free.Y % 2);

    // Only the first frame of a fire press grabs.
    if (BoxesOverlap(man.X, man.Y, free.X, free.Y, 21, 9, 21, 9, 0, 0) && g.VelY == -1) {
        free.Visible = 0;
        RaiseEvent(g, GameEvent::BalloonsGrab);
        held.Visible = static_cast<uint8_t>(held.Visible + 1);
        if (held.Visible == 1 && man.Y < 100) {
            g.SceneFlags[1] = kSinking;
        } else if (held.Visible == 2 && man.Y > 100) {
            g.SceneFlags[1] = kRising;
        } else {
            NewFreeBalloon(g, 150, 53);
        }
    }

    // The bow bobs up and down with its arrow ten pixels below it.
    Sprite& bow = Slot(g, kBow);
    Sprite& arrow = Slot(g, kArrow);
    if (bow.Y < 65 || bow.Y > 105) g.SceneFlags[0] = g.SceneFlags[0] == 1 ? -1 : 1;
    bow.Y += g.SceneFlags[0];
    arrow.Y += g.SceneFlags[0];

    held.Y = man.Y - 10;
    ClampToArea(28, 35, 208, 175, man.X, man.Y, 10, 22);
}

// Back to walking after a ride: the arrow is reloaded, the free balloon shows
// again where it was, and the balloons in his hand are gone.
void Land(Game& g, int y) {
    RaiseEvent(g, GameEvent::Land);
    g.SceneFlags[1] = kWalking;
    Slot(g, kFreeBalloon).Visible = 1;
    Slot(g, kHeldBalloon).Visible = 0;
    Slot(g, kMan).Y = y;
    Slot(g, kArrow).X = kArrowHome;
}

void Rise(Game& g) {
    Sprite& man = Slot(g, kMan);
    Sprite& held = Slot(g, kHeldBalloon);
    Sprite& arrow = Slot(g, kArrow);
    man.Y -= 1;
    held.Y -= 1;
    if (arrow.X > 26) arrow.X -= 2;
    if (BoxesOverlap(held.X, held.Y, arrow.X, arrow.Y, 21, 9, 7, 12, 0, 0)) {
        held.Visible = 0;
        g.SceneFlags[1] = kSinking;
        RaiseEvent(g, GameEvent::BalloonsPop);
        RaiseEvent(g, GameEvent::BalloonsFall);
    }
    if (man.Y < 40) Land(g, kTop);
}

void Sink(Game& g) {
    Sprite& man = Slot(g, kMan);
    man.Y += 1;
    Slot(g, kHeldBalloon).Y += 1;
    if (man.Y > kGround) Land(g, kGround);
}

}  // namespace

void RedBalloonsInput(Game& g) {
    if (g.KeyLeft) g.VelX = -2;
    if (g.KeyRight) g.VelX = 2;
    if (g.KeyFire) {
        g.VelY = g.VelY == 0 ? -1 : -2;
    } else {
        g.VelY = 0;
    }
}

void RedBalloonsUpdate(Game& g) {
    switch (BeginSubgameUpdate(g, "99 RED BALLOONS")) {
        case SubgamePhase::Ended:
            return;
        case SubgamePhase::SetUp:
            SetUp(g);
            return;
        case SubgamePhase::Play:
            break;
    }
    switch (g.SceneFlags[1]) {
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
