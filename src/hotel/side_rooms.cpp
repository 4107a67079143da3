// The side rooms: the toilet (103) and the broom cupboard (104), where the
// hero walks in, sweats a drop by the furniture and walks out, and the
// bedroom (105), where he jumps into bed and dreams of three shadows until he
// jumps out again. No keys are read; every script runs its full length.
#include "hotel/rooms.h"
#include "state/helpers.h"
#include "state/slots.h"

namespace {

constexpr int kRoomHeroSlot = 11;
constexpr int kDropSlot = 12;
constexpr int kFirstShadowSlot = 12;
constexpr int kShadowCount = 3;

// SceneFlags: shadow i's directions, across (0 right, 1 left) at
// kFirstShadowAcross + i and up and down (0 down, 1 up) at kFirstShadowUpDown + i.
constexpr size_t kFirstShadowAcross = 0;
constexpr size_t kFirstShadowUpDown = 3;

// The box the shadows bounce in: they turn once they pass these limits.
constexpr int kShadowMinX = 90;
constexpr int kShadowMaxX = 250;
constexpr int kShadowMinY = 50;
constexpr int kShadowMaxY = 180;

void Leave(Game& g) {
    SetView(g, 0);
    SetScene(g, kSceneReturn, 0);
}

// A walking step: two pixels, legs alternating every 6 pixels; the right
// walking cells are two columns further on.
void Walk(Sprite& hero, int dx) {
    hero.X += dx;
    hero.Col = (hero.X / 6) % 2 + (dx > 0 ? 2 : 0);
}

void HauntRoom(Game& g) {
    for (int i = 0; i < kShadowCount; ++i) {
        Sprite& shadow = g.Sprites[static_cast<size_t>(kFirstShadowSlot + i)];
        int32_t& across = g.SceneFlags[kFirstShadowAcross + static_cast<size_t>(i)];
        int32_t& upDown = g.SceneFlags[kFirstShadowUpDown + static_cast<size_t>(i)];
        shadow.Visible = 1;
        shadow.Col = (g.SceneTick / 2) % 2;
        shadow.X += across == 0 ? 1 : -1;
        shadow.Y += upDown == 0 ? 1 : -1;
        if (shadow.X < kShadowMinX || shadow.X > kShadowMaxX) across = 1 - across;
        if (shadow.Y < kShadowMinY || shadow.Y > kShadowMaxY) upDown = 1 - upDown;
    }
}

}  // namespace

void SideRoomUpdate(Game& g) {
    g.SceneTick += 1;
    const int t = g.SceneTick;
    Sprite& hero = g.Sprites[kRoomHeroSlot];
    Sprite& drop = g.Sprites[kDropSlot];
    if (t == 1) {
        PlaceSprite(g, kRoomHeroSlot, {250, 167, {0, 0}});
    } else if (t <= 75) {
        Walk(hero, -2);
        if (t % 7 == 0) RaiseEvent(g, GameEvent::Step);
    } else if (t == 100) {
        RaiseEvent(g, g.Scene == kSceneToilet ? GameEvent::RoomFlush : GameEvent::RoomVacuum);
        hero.Col = 9;  // eyes shut, sweating
        PlaceSprite(g, kDropSlot, {hero.X + 25, hero.Y - 10, {10, 0}});
    } else if (t >= 101 && t <= 130) {
        if (t % 2 == 0) drop.Y += 1;
        if (t == 116) RaiseEvent(g, GameEvent::RoomDrip);
    } else if (t == 131) {
        drop.Visible = 0;
    } else if (t >= 132 && t <= 205) {
        Walk(hero, 2);
        if (t % 7 == 0) RaiseEvent(g, GameEvent::Step);
    } else if (t == 206) {
        hero.Visible = 0;
        Leave(g);
    }
}

void NightmareUpdate(Game& g) {
    g.SceneTick += 1;
    const int t = g.SceneTick;
    Sprite& hero = g.Sprites[kRoomHeroSlot];
    if (t == 1) {
        PlaceSprite(g, kRoomHeroSlot, {250, 167, {0, 0}});
        g.VelY = -10;
        for (int i = 0; i < kShadowCount; ++i) {
            PlaceSprite(g, kFirstShadowSlot + i, {100 + 40 * i, 100, {0, 3}, 0});
            g.SceneFlags[kFirstShadowAcross + static_cast<size_t>(i)] = Random(g, 2);
            g.SceneFlags[kFirstShadowUpDown + static_cast<size_t>(i)] = Random(g, 2);
        }
        ShowCaption(g, "DORB NIGHTMARE");
    } else if (t <= 75) {
        Walk(hero, -2);
        if (t % 7 == 0) RaiseEvent(g, GameEvent::Step);
    } else if (t <= 93) {
        if (t == 76) RaiseEvent(g, GameEvent::Jump);
        // The leap into bed: up and over to the left.
        hero.Col = 0;
        hero.X -= 3;
        hero.Y += g.VelY;
        g.VelY += 1;
    } else if (t == 94) {
        hero.Col = 11;  // asleep under the blanket
        hero.Y -= 2;
        RaiseEvent(g, GameEvent::RoomSnore);
    } else if (t <= 200) {
        HauntRoom(g);
        if (t == 95) RaiseEvent(g, GameEvent::RoomNightmare);
        if (t == 150) RaiseEvent(g, GameEvent::RoomSnore);
    } else if (t <= 210) {
        for (int i = 0; i < kShadowCount; ++i) g.Sprites[static_cast<size_t>(kFirstShadowSlot + i)].Y -= 20;
    } else if (t <= 229) {
        // The leap out of bed, to the right.
        if (t == 211) RaiseEvent(g, GameEvent::Jump);
        hero.Col = 3;
        hero.X += 3;
        hero.Y -= g.VelY;
        g.VelY -= 1;
    } else if (t <= 302) {
        Walk(hero, 2);
        if (t % 7 == 0) RaiseEvent(g, GameEvent::Step);
    } else if (t == 303) {
        for (int slot = kRoomHeroSlot; slot <= kCaptionSlot; ++slot) {
            g.Sprites[static_cast<size_t>(slot)].Visible = 0;
            g.Sprites[static_cast<size_t>(slot)].Text.clear();
        }
        Leave(g);
    }
}
