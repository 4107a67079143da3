// Scene overlays: door and lift animations, television pictures, the scrolling
// strip, the grid, the stars, the side-room pictures, the logo and the museum
// pictures.
#include "render/overlays.h"

#include <algorithm>

#include "render/masked_blit.h"
#include "render/sheet_layout.h"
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
    if (!HeroDoorOnScreen(g, screen::kDoorFrameDX, screen::kDoorFrameDY, left, top)) return;
    const SheetRect frame = spritesheet::kDoorFrames.Frame(n);
    CopyBlock(g.SpriteSheet, frame.X, frame.Y, frame.W, frame.H, g.Screen, left, top);
}

void DrawLiftDoors(Game& g) {
    if (g.SceneTick > 14 && g.SceneTick < 119) return;
    int d = g.SceneTick;
    if (d > 118) d -= 118;
    const int e = d < 8 ? d : 15 - d;
    const int n = std::clamp(e / 2, 0, 3);
    int left, top;
    if (!HeroDoorOnScreen(g, screen::kLiftFrameDX, screen::kLiftFrameDY, left, top)) return;
    const SheetRect frame = spritesheet::kLiftFrames.Frame(n);
    CopyBlock(g.SpriteSheet, frame.X, frame.Y, frame.W, frame.H, g.Screen, left, top);
}

void DrawTvWindow(Game& g, int srcX, int srcY) {
    constexpr SheetRect window = screen::kPlayWindow;
    CopyBlock(g.SpriteSheet, srcX, srcY, window.W, window.H, g.Screen, window.X, window.Y);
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
    constexpr SheetRect window = screen::kPlayWindow;
    for (int i = 0; i <= 27; ++i) {
        // Lines stop one pixel short of their second point.
        const int x = window.X + 7 * i;
        for (int y = window.Y; y < window.Bottom() - 1; ++y) g.Screen.Set(x, y, blue);
        if (i < 20) {
            const int y = window.Y + 7 * i + shift;
            for (int lx = window.X; lx < window.Right(); ++lx) g.Screen.Set(lx, y, blue);
        }
    }
}

void DrawStars(Game& g, bool move) {
    for (StarPoint& star : g.Stars) {
        if (move) {
            // Falls 4 pixels; past the play window's bottom (175) it re-enters
            // at the top. Tested before adding, so no value can overflow.
            constexpr SheetRect window = screen::kPlayWindow;
            if (star.Y > window.Bottom() - 4) {
                star.Y = window.Y;
                star.X = window.X + Random(g, window.W);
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
    constexpr SheetRect place = screen::kSideRoomPicture;
    MaskedBlit(g, srcX, srcY + cut, place.W, place.H - cut, place.X, place.Y + cut);
}

void DrawLogo(Game& g) {
    const int l = g.LogoSlide;
    if (l <= 0) return;
    // The upper half shows its right end first, the lower half its left end.
    constexpr SheetRect upper = spritesheet::kLogoUpper, lower = spritesheet::kLogoLower;
    MaskedBlit(g, upper.Right() - l, upper.Y, l, upper.H, 0, screen::kLogoUpperTop);
    MaskedBlit(g, lower.X, lower.Y, l, lower.H, kScreenWidth - l, screen::kLogoLowerTop);
}

void DrawMuseumPicture(Game& g, int srcX, int srcY, int height, int width, int dstX, int dstY) {
    CopyBlock(g.BackSheet, srcX, srcY, width, height, g.Screen, dstX, dstY);
}

namespace {

// A museum picture of the background sheet at its place on the screen.
void ShowMuseumPicture(Game& g, const SheetRect& picture, const SheetRect& place) {
    DrawMuseumPicture(g, picture.X, picture.Y, picture.H, picture.W, place.X, place.Y);
}

void DrawMuseumOverlay(Game& g) {
    using namespace backsheet;
    const bool spectrum = g.CheatMode == 3;
    switch (g.MuseumPage) {
        case 2: ShowMuseumPicture(g, kBoxCover, screen::kMuseumBoxCover); break;
        case 3:
            ShowMuseumPicture(g, spectrum ? kOldGameScreenBlack : kOldGameScreenPale, screen::kMuseumOldGameScreen);
            break;
        case 4:
            ShowMuseumPicture(g, spectrum ? kTitleScreenBlack : kTitleScreenGrey, screen::kMuseumTitleScreen);
            break;
        case 9:
        case 10:
        case 11: ShowMuseumPicture(g, kDarkPanel, screen::kMuseumDarkPanel); break;
        case 13:
            if (spectrum) ShowMuseumPicture(g, kRubberKeyComputer, screen::kMuseumRubberKeyComputer);
            else ShowMuseumPicture(g, kBoxedComputer, screen::kMuseumBoxedComputer);
            break;
        default: break;
    }
}

// The title backdrop scrolling over the whole screen.
void DrawTitleStrip(Game& g) {
    constexpr SheetRect strip = backsheet::kTitleScrollStrip;
    DrawScrollStrip(g, strip.X, strip.Y, strip.W, strip.H, 0, 0, g.BackSheet);
}

// The picture inside the television, as the subgame's row describes it.
void DrawSubgamePicture(Game& g, const SubgameRow& row) {
    switch (row.Picture) {
        case TvPicture::Room: break;
        case TvPicture::FallingStars: DrawStars(g, true); break;
        case TvPicture::Grid: DrawGrid(g); break;
        case TvPicture::Still: DrawTvWindow(g, row.Source.X, row.Source.Y); break;
        case TvPicture::Scrolling:
            DrawScrollStrip(g, row.Source.X, row.Source.Y, row.Source.W, row.Source.H, screen::kPlayWindow.X,
                            screen::kPlayWindow.Y, g.SpriteSheet);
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
        case kSceneGameOver: DrawTitleStrip(g); break;
        case kSceneTitle:
            DrawTitleStrip(g);
            DrawLogo(g);
            break;
        case kSceneToilet: DrawSideRoomPicture(g, spritesheet::kToilet.X, spritesheet::kToilet.Y, 0); break;
        case kSceneBroomCupboard:
            DrawSideRoomPicture(g, spritesheet::kCleaningKit.X, spritesheet::kCleaningKit.Y, 0);
            break;
        case kSceneNightmare: DrawSideRoomPicture(g, spritesheet::kBed.X, spritesheet::kBed.Y, 0); break;
        case kSceneLiftUp:
        case kSceneLiftDown: DrawLiftDoors(g); break;
        case kSceneMuseum: DrawMuseumOverlay(g); break;
        default: break;
    }
}

void DrawSceneFrontOverlay(Game& g) {
    // The sleeping hero lies behind the front of the bed.
    if (g.Scene == kSceneNightmare) DrawSideRoomPicture(g, spritesheet::kBed.X, spritesheet::kBed.Y, spritesheet::kBedCut);
}

ScreenRect OverlayCoveredRect(int32_t scene) {
    if (const SubgameRow* row = FindSubgame(scene)) {
        constexpr SheetRect window = screen::kPlayWindow;
        if (CoversPlayWindow(*row)) return {window.X, window.Y, window.W, window.H};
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
