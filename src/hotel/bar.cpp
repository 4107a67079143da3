// The bar behind the bar door: the instruction card (100), the drinking game
// along the counter (101) and its "GAME OVER!" card (102), which hands back to
// the corridor through the return scene.
#include <string>

#include "base/sheet_layout.h"
#include "hotel/rooms.h"
#include "state/helpers.h"
#include "state/slots.h"

namespace {

// Slots of the bar.
constexpr int kBarmanSlot = 11;
constexpr int kBarHeroSlot = 12;
constexpr int kDrunkSlot = 13;
constexpr int kBubbleSlot = 14;

// The bar picture the hero may move in, and the stretch of counter and floor
// the barman and the drunk patrol before they turn.
constexpr int kBarLeft = backsheet::kBar.X;
constexpr int kBarTop = backsheet::kBar.Y;
constexpr int kBarRight = 958;
constexpr int kBarBottom = 634;
constexpr int kPatrolMin = 642;
constexpr int kPatrolMax = 898;
constexpr int kViewMin = backsheet::kBar.X;
constexpr int kViewMax = 668;

// The cards last 200 frames; play runs on frames 2..998 and ends on 999.
constexpr int kCardFrames = 200;
constexpr int kBarEndTick = 999;

// SceneFlags: [0] the drunk's direction (0 left, 1 right), [1] the
// barman's likewise, [2] the fire key's state.
constexpr size_t kDrunkRight = 0;
constexpr size_t kBarmanRight = 1;
constexpr size_t kFire = 2;

// The fire key's states: up, pressed in this frame, held.
constexpr int kFireUp = 0;
constexpr int kFirePressed = 1;
constexpr int kFireHeld = 2;

void HideText(Game& g, int slot) {
    g.Sprites[static_cast<size_t>(slot)].Text.clear();
    g.Sprites[static_cast<size_t>(slot)].Visible = 0;
}

void PlaceText(Game& g, int slot, int x, int y, const std::string& text) {
    PlaceSprite(g, slot, {x, y, {0, 0}});
    g.Sprites[static_cast<size_t>(slot)].Text = text;
}

// Walks the drunk one pixel in his direction, turning at the patrol ends.
void MoveDrunk(Game& g) {
    Sprite& drunk = g.Sprites[kDrunkSlot];
    if (g.SceneFlags[kDrunkRight] == 0) {
        drunk.Col = (drunk.X / 12) % 2;
        drunk.X -= 1;
    } else {
        drunk.Col = (drunk.X / 12) % 2 + 2;
        drunk.X += 1;
    }
    if (drunk.X % 24 == 0) RaiseEvent(g, GameEvent::BarDrunkStep);
    if (drunk.X < kPatrolMin || drunk.X > kPatrolMax) g.SceneFlags[kDrunkRight] = 1 - g.SceneFlags[kDrunkRight];
}

// The barman serves along the counter two pixels a frame.
void MoveBarman(Game& g) {
    Sprite& barman = g.Sprites[kBarmanSlot];
    if (g.SceneFlags[kBarmanRight] == 0) {
        barman.Col = 6;
        barman.X -= 2;
    } else {
        barman.Col = 7;
        barman.X += 2;
    }
    if (barman.X < kPatrolMin || barman.X > kPatrolMax) {
        g.SceneFlags[kBarmanRight] = 1 - g.SceneFlags[kBarmanRight];
        RaiseEvent(g, GameEvent::BarServe);
    }
}

void SetUpBar(Game& g) {
    g.VelX = -2;
    g.VelY = 10;
    g.ViewY = kBarTop;
    PlaceSprite(g, kBarmanSlot, {765, 557, {6, 0}, 1, true});
    PlaceSprite(g, kBarHeroSlot, {765, 587, {0, 0}, 1, true});
    PlaceSprite(g, kDrunkSlot, {795, 587, {0, 1}, 1, true});
    PlaceSprite(g, kBubbleSlot, {765, 517, {8, 0}, 0, true});
    g.SceneFlags[kDrunkRight] = 0;
    g.SceneFlags[kBarmanRight] = 0;
    g.SceneFlags[kFire] = 0;
    g.ViewX = g.Sprites[kBarHeroSlot].X - 100;
}

void PlayFrame(Game& g) {
    PlaceText(g, kTimerSlot, 10, 200, "TIME " + std::to_string(kBarEndTick - g.SceneTick));

    Sprite& hero = g.Sprites[kBarHeroSlot];
    hero.X += g.VelX;
    hero.Col = (hero.X / 6) % 2 + (g.VelX >= 0 ? 2 : 0);
    if (g.VelY < 10) {
        g.VelY += 1;
        hero.Y += g.VelY;
        if (g.VelY == 10) RaiseEvent(g, GameEvent::Land);
    }

    MoveDrunk(g);
    MoveBarman(g);
    g.ViewX = hero.X - 125;

    // Running into the drunk throws the hero back to the side the drunk is
    // heading for; it costs nothing.
    const Sprite& drunk = g.Sprites[kDrunkSlot];
    if (BoxesOverlap({hero.X, hero.Y, 30, 30}, {drunk.X, drunk.Y, 30, 30}, {2, 2})) {
        hero.X = g.SceneFlags[kDrunkRight] == 0 ? drunk.X - 30 : drunk.X + 30;
        g.VelX = -g.VelX;
        RaiseEvent(g, GameEvent::BarFall);
    }

    // A drink: fire pressed in this very frame with the hero level with the
    // barman (a few pixels either way) and within a body width of him.
    Sprite& barman = g.Sprites[kBarmanSlot];
    Sprite& bubble = g.Sprites[kBubbleSlot];
    if (BoxesOverlap({hero.X, hero.Y, 39, 5}, {barman.X, barman.Y, 39, 5}) &&
        g.SceneFlags[kFire] == kFirePressed) {
        RaiseEvent(g, GameEvent::BarDrink);
        SetScore(g, g.Score + 10);
        bubble.Visible = 10;
        bubble.Y = barman.Y - 30;
    }
    // The bubble's Visible byte is its remaining life; it rises above the barman.
    if (bubble.Visible > 0) {
        bubble.Visible -= 1;
        bubble.Y -= 1;
        bubble.X = barman.X;
    }

    ClampToArea(kBarLeft, kBarTop, kBarRight, kBarBottom, hero.X, hero.Y, 39, 39);
    if (g.ViewX < kViewMin) g.ViewX = kViewMin;
    if (g.ViewX > kViewMax) g.ViewX = kViewMax;
}

}  // namespace

void BarIntroUpdate(Game& g) {
    g.SceneTick += 1;
    g.ScrollPos = (g.ScrollPos + 1) % 290;
    if (g.SceneTick == 1) {
        SetView(g, 2);
        PlaceText(g, kBarmanSlot, 30, 90, "JUMP OVER THE DRUNK AND");
        PlaceText(g, kBarHeroSlot, 35, 115, "SCORE A LOT OF DRINKS!");
    }
    if (g.SceneTick == kCardFrames) {
        HideText(g, kBarmanSlot);
        HideText(g, kBarHeroSlot);
        SetScene(g, kSceneBar, 0);
    }
}

void BarInput(Game& g) {
    if (g.KeyLeft) g.VelX = -3;
    if (g.KeyRight) g.VelX = 3;
    if (g.KeyUp && g.VelY >= 10) {
        g.VelY = -11;
        RaiseEvent(g, GameEvent::Jump);
    }
    if (!g.KeyFire) g.SceneFlags[kFire] = kFireUp;
    else g.SceneFlags[kFire] = g.SceneFlags[kFire] == kFireUp ? kFirePressed : kFireHeld;
}

void BarUpdate(Game& g) {
    g.SceneTick += 1;
    if (g.SceneTick == kBarEndTick) {
        HideText(g, kTimerSlot);
        SetScene(g, kSceneBarOver, 0);
        return;
    }
    if (g.SceneTick == 1) SetUpBar(g);
    else PlayFrame(g);
}

void BarOverUpdate(Game& g) {
    g.SceneTick += 1;
    g.ScrollPos = (g.ScrollPos + 1) % 290;
    if (g.SceneTick == 1) {
        SetView(g, 2);
        PlaceText(g, kBarmanSlot, 100, 95, "GAME OVER!");
        RaiseEvent(g, GameEvent::TimeUp);
    }
    if (g.SceneTick == kCardFrames) {
        HideText(g, kBarmanSlot);
        SetView(g, 0);
        SetScene(g, kSceneReturn, 0);
    }
}
