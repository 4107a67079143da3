// Through a door and back: the door opening (2), the walk to the television
// before a subgame (3), the walk away after it (500) and the return to the
// corridor (501), which uses up the door.
#include "hotel/hotel.h"
#include "state/doors.h"
#include "state/helpers.h"
#include "state/slots.h"
#include "subgames/subgame_table.h"

namespace {

// Shows the message line at (69, 95) on odd ticks, hidden on even ones.
void BlinkMessage(Game& g, const char* text) {
    PlaceSprite(g, kMessageSlot, {69, 95, {0, 0}, static_cast<uint8_t>(g.SceneTick % 2)});
    g.Sprites[kMessageSlot].Text = text;
}

}  // namespace

void DoorOpenUpdate(Game& g) {
    g.SceneTick += 1;
    if (g.SceneTick == 1) RaiseEvent(g, GameEvent::DoorOpen);
    if (g.SceneTick == 8) RaiseEvent(g, GameEvent::DoorEnter);
    if (g.SceneTick == 8) g.Sprites[kHeroSlot].Visible = 0;  // through the open door
    if (g.SceneTick == 30) {
        const int32_t content = DoorAtHero(g);
        if (IsSubgameScene(content)) {
            SetView(g, 1);
            SetScene(g, kSceneGetReady, 0);
        } else if (content == kSceneBarIntro) {
            SetView(g, 2);
            SetScene(g, kSceneBarIntro, 0);
        } else if (content >= kSceneToilet && content <= kSceneNightmare) {
            SetView(g, 3);
            SetScene(g, content, 0);
        } else if (content == kDoorMuseum) {
            SetView(g, 2);
            SetScene(g, kSceneMuseum, 0);
        } else {
            // A number that leads nowhere (only a cheat can store one): the
            // hero steps back out in front of the closed door, which stays as
            // it was, and the corridor goes on.
            g.Sprites[kHeroSlot].Visible = 1;
            g.VelX = 0;
            g.VelY = 10;
            SetScene(g, kSceneCorridor, 0);
        }
        g.Sprites[kTvHeroSlot].X = 0;  // start of the walk to the television
    }
}

void GetReadyUpdate(Game& g) {
    g.SceneTick += 1;
    const int32_t t = g.SceneTick;
    if (t <= 70) {
        const int32_t x0 = g.Sprites[kTvHeroSlot].X;
        PlaceSprite(g, kTvHeroSlot, {x0 + 2, 185, {(x0 / 7) % 2 + 2, 0}});
    }
    if (t == 71) g.Sprites[kTvHeroSlot].Col = 5;  // seen from behind, facing the set
    if (t >= 72 && t <= 150) BlinkMessage(g, "GET READY");
    if (t == 151) {
        const int32_t content = DoorAtHero(g);
        // The door is read again here; should a cheat have changed it into
        // something that is no subgame meanwhile, the hero just walks back.
        const bool subgame = IsSubgameScene(content);
        SetScene(g, subgame ? content : kSceneSubgameOver, 0);
        g.Sprites[kMessageSlot].Text.clear();
    }
}

void SubgameOverUpdate(Game& g) {
    g.SceneTick += 1;
    const int32_t t = g.SceneTick;
    if (t == 1) {
        PlaceSprite(g, kTvHeroSlot, {g.Sprites[kTvHeroSlot].X + 2, 185, {5, 0}});
        // Everything the subgame showed goes: objects, timer, caption.
        for (int slot = kFirstSceneSlot; slot < kSpriteSlots; ++slot) {
            g.Sprites[slot].Visible = 0;
            g.Sprites[slot].Text.clear();
        }
    }
    if (t >= 2 && t <= 70) BlinkMessage(g, "GAME OVER");
    if (t >= 71 && t <= 140) {
        const int32_t x0 = g.Sprites[kTvHeroSlot].X;
        PlaceSprite(g, kTvHeroSlot, {x0 - 2, 185, {(x0 / 7) % 2, 0}});
    }
    if (t == 141) {
        g.Sprites[kMessageSlot].Text.clear();
        g.Sprites[kTvHeroSlot].Visible = 0;
        SetView(g, 0);
        SetScene(g, kSceneReturn, 0);
    }
}

void ReturnUpdate(Game& g) {
    g.SceneTick += 1;
    if (g.SceneTick == 10) {
        SetScene(g, kSceneCorridor, 0);
        MarkDoorUsed(g);
        // All 24 doors used: one point and a fresh table.
        if (g.DoorsLeft == 0) {
            RaiseEvent(g, GameEvent::AllDoorsUsed);
            SetScore(g, g.Score + 1);
            ShuffleDoors(g, SubgameScenes());
        }
    }
}
