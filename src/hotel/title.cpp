// Title (600), the start of a game, the "READY!" pause before each life (602)
// and the game-over screen (601).
#include <string>

#include "hotel/hotel.h"
#include "state/doors.h"
#include "state/helpers.h"
#include "state/hiscore.h"
#include "state/slots.h"
#include "subgames/subgame_table.h"

namespace {

// The title's two lines, in the hotel's slots (no hotel figure is shown).
constexpr int kBannerSlot = 1;
constexpr int kBestScoreSlot = 2;

// The blinking line of the title names the cheat mode that is on; every
// banner is 22 characters and stands at x 30.
const char* BannerFor(int32_t cheatMode) {
    switch (cheatMode) {
        case kCheatDoorsStayOpen: return "! CRACKED BY VELDRIN !";
        case kCheatUnlimitedLives: return "! UNLIMITED LIVES ON !";
        case kCheatSpectrum: return "! DORB SPECTRUM USER !";
        case kCheatMuseum: return "! DORB MUSEUM OPENED !";
        case kCheatSameRoom: return "! EVER THE SAME ROOM !";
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
        ShuffleDoors(g, SubgameScenes());
        g.LogoSlide = 0;
        g.VelX = 23;  // the logo's sliding speed, one less each frame
        g.ScrollPos = 0;
        PlaceSprite(g, kBannerSlot, {30, 160, {0, 0}});
        g.Sprites[kBannerSlot].Text = BannerFor(g.CheatMode);
        g.Sprites[kBestScoreSlot].Text = "HI\xB0" "SCORE " + std::to_string(g.HiScore);
        const int32_t width = 10 * static_cast<int32_t>(g.Sprites[kBestScoreSlot].Text.size());
        PlaceSprite(g, kBestScoreSlot, {(kScreenWidth - width) / 2, 200, {0, 0}});
        // A fire press seen on the very first title frame is dropped, so a
        // button still held from the last game needs one more frame.
        g.VelY = 0;
    }
    if (g.VelX != 0) {
        g.LogoSlide += g.VelX;
        g.VelX -= 1;
    }
    g.ScrollPos = (g.ScrollPos + 1) % 290;
    if (g.SceneTick % 5 == 0) g.Sprites[kBannerSlot].Visible = g.Sprites[kBannerSlot].Visible ? 0 : 1;
    if (g.VelY == 1) {
        ClearSprites(g);
        ResetCorridor(g);
        SetLives(g, 3);
        SetScore(g, 0);
        g.PlayedSlow = false;  // the host marks it again for each slow frame
        SetScene(g, kSceneReady, 0);
    }
}

void ReadyUpdate(Game& g) {
    g.SceneTick += 1;
    if (g.SceneTick == 1) RaiseEvent(g, GameEvent::Ready);
    if (g.SceneTick % 5 < 3) {
        PlaceSprite(g, kMessageSlot, {120, 95, {0, 0}});
        g.Sprites[kMessageSlot].Text = "READY!";
    } else {
        g.Sprites[kMessageSlot].Visible = 0;
    }
    if (g.SceneTick == 74) {
        SetScene(g, kSceneCorridor, 0);
        g.Sprites[kMessageSlot].Text.clear();
    }
}

void GameOverUpdate(Game& g) {
    g.SceneTick += 1;
    g.ScrollPos = (g.ScrollPos + 1) % 290;
    if (g.SceneTick == 1) {
        SetView(g, 2);
        PlaceSprite(g, kMessageSlot, {100, 95, {0, 0}});
        g.Sprites[kMessageSlot].Text = "GAME OVER!";
        RaiseEvent(g, GameEvent::GameOver);
        // A best score only counts in an honest game at full speed.
        if (g.CheatMode == kCheatNone && !g.PlayedSlow && g.Score > g.HiScore) {
            g.HiScore = g.Score;
            SaveHiScore(g);
            RaiseEvent(g, GameEvent::NewBestScore);
        }
    }
    if (g.SceneTick == 200) {
        g.Sprites[kMessageSlot].Text.clear();
        ClearSprites(g);
        SetView(g, 2);
        SetScene(g, kSceneTitle, 0);
    }
}
