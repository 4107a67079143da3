// Scene overlays: door and lift animations, television pictures, the scrolling
// strip, the grid, the stars, the side-room pictures, the logo and the museum
// pictures.
#include "render/overlays.h"

#include <algorithm>

#include "render/masked_blit.h"
#include "state/slots.h"
#include "subgames/subgame_table.h"

namespace {

// The screen position of the door or lift in front of the hero: the hero's
// section and floor in the hotel, less the view, plus an offset. False when
// a stray hero position puts it nowhere near the screen (and keeps the sums
// from overflowing).
bool HeroDoorOnScreen(const Game& g, int offsetX, int offsetY, int& left, int& top) {
    const Sprite& hero = g.Sprites[kHeroSlot];
    const long long x = 100LL * (hero.X / 100) - g.ViewX + offsetX;
    const long long y = 101LL * (hero.Y / 101) - g.ViewY + offsetY;
    if (x < -1000 || x > 1000 || y < -1000 || y > 1000) return false;
    left = static_cast<int>(x);
    top = static_cast<int>(y);
    return true;
}

}  // namespace

void DrawDoorOpening(Game& g) {
    const int n = std::clamp(g.SceneTick, 0, 12) / 2;
    int left, top;
    if (!HeroDoorOnScreen(g, 25, 20, left, top)) return;
    CopyBlock(g.SpriteSheet, 160 + 52 * n, 40, 51, 66, g.Screen, left, top);
}

void DrawLiftDoors(Game& g) {
    if (g.SceneTick > 14 && g.SceneTick < 119) return;
    int d = g.SceneTick;
    if (d > 118) d -= 118;
    const int e = d < 8 ? d : 15 - d;
    const int n = std::clamp(e / 2, 0, 3);
    int left, top;
    if (!HeroDoorOnScreen(g, -1, 8, left, top)) return;
    CopyBlock(g.SpriteSheet, 524 + 102 * n, 1, 101, 78, g.Screen, left, top);
}

void DrawTvWindow(Game& g, int srcX, int srcY) {
    CopyBlock(g.SpriteSheet, srcX, srcY, 190, 140, g.Screen, 23, 35);
}

void DrawScrollStrip(Game& g, int srcX, int srcY, int width, int height, int dstX, int dstY,
                     const Bitmap& sheet) {
    const int s = std::clamp(g.ScrollPos, 0, std::max(width - 1, 0));
    CopyBlock(sheet, srcX, srcY, s, height, g.Screen, dstX + width - s, dstY);
    CopyBlock(sheet, srcX + s, srcY, width - s, height, g.Screen, dstX, dstY);
}

void DrawGrid(Game& g) {
    const Colour blue = Rgb(0, 0, 255);
    const int shift = ((g.SceneTick % 8) + 8) % 8;
    for (int i = 0; i <= 27; ++i) {
        // Lines stop one pixel short of their second point.
        const int x = 23 + 7 * i;
        for (int y = 35; y < 174; ++y) g.Screen.Set(x, y, blue);
        if (i < 20) {
            const int y = 35 + 7 * i + shift;
            for (int lx = 23; lx < 213; ++lx) g.Screen.Set(lx, y, blue);
        }
    }
}

void DrawStars(Game& g, bool move) {
    for (StarPoint& star : g.Stars) {
        if (move) {
            // Falls 4 pixels; past the play window's bottom (175) it re-enters
            // at the top. Tested before adding, so no value can overflow.
            if (star.Y > 175 - 4) {
                star.Y = 35;
                star.X = 23 + Random(g, 190);
            } else {
                star.Y += 4;
            }
        } else {
            star.Grey = star.Grey == 0 ? 200 : 0;
        }
        const int grey = star.Grey & 255;
        g.Screen.Set(star.X, star.Y, Rgb(grey, grey, grey));
    }
}

void DrawSideRoomPicture(Game& g, int srcX, int srcY, int cut) {
    MaskedBlit(g, srcX, srcY + cut, 68, 88 - cut, 30, 120 + cut);
}

void DrawLogo(Game& g) {
    const int l = g.LogoSlide;
    if (l <= 0) return;
    MaskedBlit(g, 993 - l, 269, l, 75, 0, 0);
    MaskedBlit(g, 703, 344, l, 100, 290 - l, 75);
}

void DrawMuseumPicture(Game& g, int srcX, int srcY, int height, int width, int dstX, int dstY) {
    CopyBlock(g.BackSheet, srcX, srcY, width, height, g.Screen, dstX, dstY);
}

namespace {

void DrawMuseumOverlay(Game& g) {
    const bool spectrum = g.CheatMode == 3;
    switch (g.MuseumPage) {
        case 2: DrawMuseumPicture(g, 960, 451, 182, 123, 10, 40); break;
        case 3:
            if (spectrum) DrawMuseumPicture(g, 1084, 376, 142, 195, 10, 60);
            else DrawMuseumPicture(g, 701, 231, 142, 195, 10, 60);
            break;
        case 4:
            if (spectrum) DrawMuseumPicture(g, 1100, 231, 144, 202, 10, 60);
            else DrawMuseumPicture(g, 898, 231, 144, 202, 10, 60);
            break;
        case 9:
        case 10:
        case 11: DrawMuseumPicture(g, 18, 440, 92, 203, 40, 60); break;
        case 13:
            if (spectrum) DrawMuseumPicture(g, 992, 100, 115, 168, 60, 70);
            else DrawMuseumPicture(g, 992, 0, 99, 192, 50, 70);
            break;
        default: break;
    }
}

// The picture inside the television, as the subgame's row describes it.
void DrawSubgamePicture(Game& g, const SubgameRow& row) {
    switch (row.Picture) {
        case TvPicture::Room: break;
        case TvPicture::FallingStars: DrawStars(g, true); break;
        case TvPicture::Grid: DrawGrid(g); break;
        case TvPicture::Still: DrawTvWindow(g, row.PictureX, row.PictureY); break;
        case TvPicture::Scrolling:
            DrawScrollStrip(g, row.PictureX, row.PictureY, 190, 140, 23, 35, g.SpriteSheet);
            break;
    }
    if (row.TwinklingStars) DrawStars(g, false);
}

}  // namespace

void DrawSceneOverlay(Game& g) {
    if (const SubgameRow* row = FindSubgame(g.Scene)) {
        DrawSubgamePicture(g, *row);
        return;
    }
    switch (g.Scene) {
        case kSceneDoorOpening:
        case kSceneReturn: DrawDoorOpening(g); break;
        case kSceneBarIntro:
        case kSceneBarOver:
        case kSceneGameOver: DrawScrollStrip(g, 291, 405, 290, 230, 0, 0, g.BackSheet); break;
        case kSceneTitle:
            DrawScrollStrip(g, 291, 405, 290, 230, 0, 0, g.BackSheet);
            DrawLogo(g);
            break;
        case kSceneToilet: DrawSideRoomPicture(g, 663, 80, 0); break;
        case kSceneBroomCupboard: DrawSideRoomPicture(g, 732, 80, 0); break;
        case kSceneNightmare: DrawSideRoomPicture(g, 801, 80, 0); break;
        case kSceneLiftUp:
        case kSceneLiftDown: DrawLiftDoors(g); break;
        case kSceneMuseum: DrawMuseumOverlay(g); break;
        default: break;
    }
}

void DrawSceneFrontOverlay(Game& g) {
    // The sleeping hero lies behind the front of the bed.
    if (g.Scene == kSceneNightmare) DrawSideRoomPicture(g, 801, 80, 41);
}

ScreenRect OverlayCoveredRect(int32_t scene) {
    if (const SubgameRow* row = FindSubgame(scene)) {
        if (CoversPlayWindow(*row)) return {23, 35, 190, 140};
        return {};
    }
    switch (scene) {
        case kSceneBarIntro:
        case kSceneBarOver:
        case kSceneGameOver:
        case kSceneTitle: return {0, 0, kScreenWidth, kScreenHeight};
        default: return {};
    }
}
