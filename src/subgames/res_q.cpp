// Res Q: a diver with a jet pack flies through a rock cave on the television
// and picks up four waving people. Touching the rock hauls the diver out of
// the cave and ends the game early. The rock is read from the cave picture
// itself: black is open water, anything else is rock.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

constexpr int kDiver = 11;
constexpr int kFirstPerson = 12;
constexpr int kPeople = 4;

// SceneFlags: [0] people still to rescue, [1] 1 once the diver hit rock.
constexpr int kLeft = 0;
constexpr int kHauled = 1;

constexpr int32_t kDiverStartX = 163;
constexpr int32_t kDiverStartY = 125;
constexpr int32_t kPersonStart[kPeople][2] = {{73, 50}, {38, 145}, {178, 43}, {138, 43}};

// The cave picture's place on the sprite sheet less the play window's
// corner, plus the 2-pixel shift of the rock test square.
constexpr int32_t kRockProbeDX = spritesheet::kResQCave.X - screen::kPlayWindow.X + 2;
constexpr int32_t kRockProbeDY = spritesheet::kResQCave.Y - screen::kPlayWindow.Y;

void Layout(Game& g) {
    PlaceSprite(g, kDiver, {kDiverStartX, kDiverStartY, cells::res_q::kDiverLeft});
    for (int i = 0; i < kPeople; ++i) {
        PlaceSprite(g, kFirstPerson + i, {kPersonStart[i][0], kPersonStart[i][1], cells::res_q::kPerson});
    }
    g.SceneFlags[kLeft] = kPeople;
    g.SceneFlags[kHauled] = 0;
}

void HaulUp(Game& g) {
    Sprite& diver = g.Sprites[kDiver];
    if (diver.Y > 45) {
        diver.Y -= 10;
    } else {
        EndSubgameEarly(g);
    }
}

void Fly(Game& g) {
    for (int i = kFirstPerson; i < kFirstPerson + kPeople; ++i) {
        Sprite& person = g.Sprites[i];
        // Neighbouring slots wave in opposite phases.
        person.Col = cells::res_q::kPerson.Col + ((g.SceneTick / 10) + (i % 2)) % 2;
        const Sprite& diver = g.Sprites[kDiver];
        if (person.Visible &&
            BoxesOverlap({person.X, person.Y, 30, 30}, {diver.X, diver.Y, 30, 30}, {2, 2})) {
            RaiseEvent(g, GameEvent::ResQRescue);
            SetScore(g, g.Score + 30);
            person.Visible = 0;
            g.SceneFlags[kLeft] -= 1;
            if (g.SceneFlags[kLeft] == 0) RaiseEvent(g, GameEvent::ResQAllSaved);
            if (g.SceneFlags[kLeft] == 0) Layout(g);  // all saved: everyone back
        }
    }

    Sprite& diver = g.Sprites[kDiver];
    diver.X += g.VelX;
    diver.Y += g.VelY;
    if (g.VelX != 0 || g.VelY != 0) {
        // Facing right only while moving right; the bubbles change each frame.
        diver.Col = (g.VelX > 0 ? cells::res_q::kDiverRight : cells::res_q::kDiverLeft).Col + g.SceneTick % 2;
    }
    if (g.SceneTick % 30 == 0 && g.VelY == 0) diver.Y += 1;  // slowly sinking

    if (!EdgesAllColour(g, diver.X + kRockProbeDX, diver.Y + kRockProbeDY, 22, 0)) {
        g.SceneFlags[kHauled] = 1;
        RaiseEvent(g, GameEvent::ResQCrash);
    }
}

}  // namespace

void ResQInput(Game& g) {
    g.VelX = g.KeyLeft ? -2 : g.KeyRight ? 2 : 0;
    g.VelY = g.KeyUp ? -2 : g.KeyDown ? 2 : 0;
}

void ResQSetUp(Game& g) { Layout(g); }

void ResQPlay(Game& g) {
    if (g.SceneFlags[kHauled] == 1) {
        HaulUp(g);  // nothing else moves while the diver is hauled out
    } else {
        Fly(g);
    }
}
