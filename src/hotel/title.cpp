// Title (600), the start of a game, the "READY!" pause before each life (602)
// and the game-over screen (601); also the start positions of the corridor.
#include <string>

#include "hotel/hotel.h"
#include "state/doors.h"
#include "state/helpers.h"
#include "state/hiscore.h"

namespace {

// The blinking line of the title names the cheat mode that is on; every
// banner is 22 characters and stands at x 30.
const char* BannerFor(int32_t cheatMode) {
    switch (cheatMode) {
        case 1: return "! CRACKED BY VELDRIN !";
        case 2: return "! UNLIMITED LIVES ON !";
        case 3: return "! DORB SPECTRUM USER !";
        case 4: return "! DORB MUSEUM OPENED !";
        case 5: return "! EVER THE SAME ROOM !";
        default: return "! PUSH FIRE TO START !";
    }
}

}  // namespace

// On the title VelY is the start request: fire held this frame asks for a game.
void TitleInput(Game& g) {
    if (g.KeyFire) g.VelY = 1;
}

void TitleUpdate(Game& g) {
    g.SceneTick += 1;
    if (g.SceneTick == 1) {
        RaiseEvent(g, GameEvent::TitleShown);
        ShuffleDoors(g);
        g.LogoSlide = 0;
        g.VelX = 23;  // the logo's sliding speed, one less each frame
        g.ScrollPos = 0;
        PlaceSprite(g, 1, 30, 160, 0, 0, 1, false);
        g.Sprites[1].Text = BannerFor(g.CheatMode);
        g.Sprites[2].Text = "HI\xB0" "SCORE " + std::to_string(g.HiScore);
        const int32_t width = 10 * static_cast<int32_t>(g.Sprites[2].Text.size());
        PlaceSprite(g, 2, (290 - width) / 2, 200, 0, 0, 1, false);
        // A fire press seen on the very first title frame is dropped, so a
        // button still held from the last game needs one more frame.
        g.VelY = 0;
    }
    if (g.VelX != 0) {
        g.LogoSlide += g.VelX;
        g.VelX -= 1;
    }
    g.ScrollPos = (g.ScrollPos + 1) % 290;
    if (g.SceneTick % 5 == 0) g.Sprites[1].Visible = g.Sprites[1].Visible ? 0 : 1;
    if (g.VelY == 1) {
        ClearSprites(g);
        ResetCorridor(g);
        SetLives(g, 3);
        SetScore(g, 0);
        SetScene(g, kSceneReady, 0);
    }
}

void ResetCorridor(Game& g) {
    g.VelX = 0;
    g.VelY = 10;  // standing on the floor
    PlaceSprite(g, 1, 300, 148, 0, 0, 0, true);
    // Enemy i patrols floor i - 1; its Visible byte is also its direction
    // (1 left, 2 right), so the odd ones start walking left.
    for (int i = 1; i <= 4; ++i) {
        PlaceSprite(g, 1 + i, 400, 101 * i - 54, 0, i, (i % 2 == 1) ? 1 : 2, true);
    }
    g.Facing = 0;
    // One corridor step shows the hero, gives everyone a proper cell and puts
    // the view around him for the "READY!" pause; the hero is still hidden
    // while the enemies move, so nobody can catch him here.
    CorridorUpdate(g);
}

void ReadyUpdate(Game& g) {
    g.SceneTick += 1;
    if (g.SceneTick == 1) RaiseEvent(g, GameEvent::Ready);
    if (g.SceneTick % 5 < 3) {
        PlaceSprite(g, 11, 120, 95, 0, 0, 1, false);
        g.Sprites[11].Text = "READY!";
    } else {
        g.Sprites[11].Visible = 0;
    }
    if (g.SceneTick == 74) {
        SetScene(g, kSceneCorridor, 0);
        g.Sprites[11].Text.clear();
    }
}

void GameOverUpdate(Game& g) {
    g.SceneTick += 1;
    g.ScrollPos = (g.ScrollPos + 1) % 290;
    if (g.SceneTick == 1) {
        SetView(g, 2);
        PlaceSprite(g, 11, 100, 95, 0, 0, 1, false);
        g.Sprites[11].Text = "GAME OVER!";
        RaiseEvent(g, GameEvent::GameOver);
        // A best score only counts in an honest game.
        if (g.CheatMode == 0 && g.Score > g.HiScore) {
            g.HiScore = g.Score;
            SaveHiScore(g);
            RaiseEvent(g, GameEvent::NewBestScore);
        }
    }
    if (g.SceneTick == 200) {
        g.Sprites[11].Text.clear();
        ClearSprites(g);
        SetView(g, 2);
        SetScene(g, kSceneTitle, 0);
    }
}
