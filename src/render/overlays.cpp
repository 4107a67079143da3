// Scene overlays: door and lift animations, television pictures, the scrolling
// strip, the grid, the stars, the side-room pictures, the logo and the museum
// pictures.
#include "render/overlays.h"

#include <algorithm>

#include "base/sheet_layout.h"
#include "render/masked_blit.h"
#include "render/tv_picture.h"
#include "state/slots.h"
#include "state/sprite_sheet_view.h"

namespace {

// The out position of the door or lift in front of the hero: the hero's
// section and floor in the hotel, less the view, plus an offset. False when
// a stray hero position puts it nowhere near the out (and keeps the sums
// from overflowing).
bool HeroDoorOnScreen(const Game& g, int offsetX, int offsetY, int& left, int& top) {
    const Sprite& hero = g.Sprites[kHeroSlot];
    // Being long long, these constants lift the sums below to 64 bits, so a wild hero position
    // cannot overflow before the range test.
    constexpr long long pitch = backsheet::kDoorPitch, floor = backsheet::kFloorHeight;
    // Dividing and multiplying back drops the remainder: with a pitch of 50, a hero at X 130 gives
    // 100, the left edge of his section. The door therefore stays put while he moves within it.
    const long long x = pitch * (hero.X / pitch) - g.ViewX + offsetX;
    const long long y = floor * (hero.Y / floor) - g.ViewY + offsetY;
    // left and top are written only on success, so callers must return on false before they read
    // them.
    if (x < -1000 || x > 1000 || y < -1000 || y > 1000) return false;
    left = static_cast<int>(x);
    top = static_cast<int>(y);
    return true;
}

}  // namespace

void DrawDoorOpening(const Game& g, Bitmap& out) {
    // Each frame lasts two ticks: ticks 0 and 1 give frame 0, tick 5 gives frame 2, and from tick
    // 12 on frame 6 stays. The clamp also keeps a stray tick within frames 0 to 6.
    const int n = std::clamp(g.SceneTick, 0, 12) / 2;
    int left, top;
    if (!HeroDoorOnScreen(g, screen::kDoorFrameDX, screen::kDoorFrameDY, left, top)) return;
    const SheetRect frame = spritesheet::kDoorFrames.Frame(n);
    CopyFromSpriteSheet(g, frame.X, frame.Y, frame.W, frame.H, out, left, top, false);
}

// Runs the same door movement twice, in ticks 0 to 14 and again from tick 119; between them
// nothing is drawn here.
void DrawLiftDoors(const Game& g, Bitmap& out) {
    if (g.SceneTick > 14 && g.SceneTick < 119) return;
    int d = g.SceneTick;
    // Tick 119 becomes 1, so the second run follows the same frame sequence as the first.
    if (d > 118) d -= 118;
    // Folds the count so that the frames run up and back down: d 7 and d 8 both give 7, and d 14
    // gives 1. Halved, that is frames 0, 1, 2, 3 and back to 0. Past d 15 the value turns negative
    // and the clamp holds frame 0.
    const int e = d < 8 ? d : 15 - d;
    const int n = std::clamp(e / 2, 0, 3);
    int left, top;
    if (!HeroDoorOnScreen(g, screen::kLiftFrameDX, screen::kLiftFrameDY, left, top)) return;
    const SheetRect frame = spritesheet::kLiftFrames.Frame(n);
    CopyFromSpriteSheet(g, frame.X, frame.Y, frame.W, frame.H, out, left, top, false);
}

void DrawTvWindow(const Game& g, Bitmap& out, int srcX, int srcY) {
    constexpr SheetRect window = screen::kPlayWindow;
    CopyFromSpriteSheet(g, srcX, srcY, window.W, window.H, out, window.X, window.Y, false);
}

// Draws the strip rotated left by ScrollPos columns, in two opaque pieces that together fill its
// full width.
void DrawScrollStrip(const Game& g, Bitmap& out, int srcX, int srcY, int width, int height, int dstX, int dstY,
                     const Bitmap& sheet) {
    // The inner max keeps the upper bound from falling below the lower one when width is 0, which
    // std::clamp does not allow. A position past the end is held at the last column, not wrapped.
    const int s = std::clamp(g.ScrollPos, 0, std::max(width - 1, 0));
    // With width 100 and s 30, source columns 0 to 29 land at 70 to 99 and columns 30 to 99 at 0
    // to 69. At s 0 this first piece is empty and CopyBlock returns at once.
    CopyBlock(sheet, srcX, srcY, s, height, out, dstX + width - s, dstY);
    CopyBlock(sheet, srcX + s, srcY, width - s, height, out, dstX, dstY);
}

void DrawGrid(const Game& g, Bitmap& out) {
    const Colour blue = Rgb(0, 0, 255);
    // The remainder of a negative tick is negative in C++; adding 8 brings it back into 0 to 7, so
    // tick -3 gives 5.
    const int shift = ((g.SceneTick % 8) + 8) % 8;
    constexpr SheetRect window = screen::kPlayWindow;
    for (int i = 0; i <= 27; ++i) {
        // Lines stop one pixel short of their second point.
        const int x = window.X + 7 * i;
        for (int y = window.Y; y < window.Bottom() - 1; ++y) out.Set(x, y, blue);
        if (i < 20) {
            const int y = window.Y + 7 * i + shift;
            for (int lx = window.X; lx < window.Right(); ++lx) out.Set(lx, y, blue);
        }
    }
}

void DrawStars(const Game& g, Bitmap& out) {
    for (const StarPoint& star : g.Stars) {
        const int grey = star.Grey & 255;
        // Star positions are picture coordinates, not offsets into the television window; Set
        // drops those outside the bitmap.
        out.Set(star.X, star.Y, Rgb(grey, grey, grey));
    }
}

void DrawSideRoomPicture(const Game& g, Bitmap& out, int srcX, int srcY, int cut) {
    constexpr SheetRect place = screen::kSideRoomPicture;
    // The cut moves source and destination down by the same number of rows, so the remaining part
    // lands exactly where it lies in the whole picture.
    MaskedBlit(g, out, srcX, srcY + cut, place.W, place.H - cut, place.X, place.Y + cut);
}

// LogoSlide is the number of columns showing in each half. It must not exceed a half's width, or
// the source block would reach beyond the logo on the sheet.
void DrawLogo(const Game& g, Bitmap& out) {
    const int l = g.LogoSlide;
    if (l <= 0) return;
    // The upper half shows its right end first, the lower half its left end.
    constexpr SheetRect upper = spritesheet::kLogoUpper, lower = spritesheet::kLogoLower;
    // At l 1 the upper half's last column stands at x 0 and the lower half's first column at the
    // right edge; as l grows they slide in from opposite sides.
    MaskedBlit(g, out, upper.Right() - l, upper.Y, l, upper.H, 0, screen::kLogoUpperTop);
    MaskedBlit(g, out, lower.X, lower.Y, l, lower.H, kScreenWidth - l, screen::kLogoLowerTop);
}

// Height comes before width here, the reverse of CopyBlock; swapping them at a call would compile
// without complaint.
void DrawMuseumPicture(const Game& g, Bitmap& out, int srcX, int srcY, int height, int width, int dstX, int dstY) {
    CopyBlock(*g.BackSheet, srcX, srcY, width, height, out, dstX, dstY);
}

namespace {

// A museum picture of the background sheet at its place on the out.
void ShowMuseumPicture(const Game& g, Bitmap& out, const SheetRect& picture, const SheetRect& place) {
    // Only the position of place is used: the picture keeps its own size and is not scaled.
    DrawMuseumPicture(g, out, picture.X, picture.Y, picture.H, picture.W, place.X, place.Y);
}

// The picture of the museum page and its place on the screen; false on a
// page without one.
bool MuseumPictureOf(const Game& g, SheetRect& picture, SheetRect& place) {
    using namespace backsheet;
    const bool spectrum = g.CheatMode == kCheatSpectrum;
    switch (g.MuseumPage) {
        case 2: picture = kBoxCover, place = screen::kMuseumBoxCover; return true;
        case 3:
            picture = spectrum ? kOldGameScreenBlack : kOldGameScreenPale, place = screen::kMuseumOldGameScreen;
            return true;
        case 4:
            picture = spectrum ? kTitleScreenBlack : kTitleScreenGrey, place = screen::kMuseumTitleScreen;
            return true;
        case 9:
        case 10:
        case 11: picture = kDarkPanel, place = screen::kMuseumDarkPanel; return true;
        case 13:
            if (spectrum) picture = kRubberKeyComputer, place = screen::kMuseumRubberKeyComputer;
            else picture = kBoxedComputer, place = screen::kMuseumBoxedComputer;
            return true;
        default: return false;
    }
}

void DrawMuseumOverlay(const Game& g, Bitmap& out) {
    SheetRect picture{}, place{};
    if (MuseumPictureOf(g, picture, place)) ShowMuseumPicture(g, out, picture, place);
}

// The title backdrop scrolling over the whole out.
void DrawTitleStrip(const Game& g, Bitmap& out) {
    constexpr SheetRect strip = backsheet::kTitleScrollStrip;
    DrawScrollStrip(g, out, strip.X, strip.Y, strip.W, strip.H, 0, 0, *g.BackSheet);
}

// The picture inside the television, as the scene's row describes it.
void DrawTvPicture(const Game& g, Bitmap& out, const TvPictureSpec& tv) {
    switch (tv.Picture) {
        case TvPicture::Room: break;
        case TvPicture::FallingStars: DrawStars(g, out); break;
        case TvPicture::Grid: DrawGrid(g, out); break;
        case TvPicture::Still: DrawTvWindow(g, out, tv.Source.X, tv.Source.Y); break;
        case TvPicture::Scrolling:
            DrawScrollStrip(g, out, tv.Source.X, tv.Source.Y, tv.Source.W, tv.Source.H, screen::kPlayWindow.X,
                            screen::kPlayWindow.Y, *g.SpriteSheet);
            break;
    }
    // Comes last because an opaque picture drawn afterwards would cover the stars.
    if (tv.TwinklingStars) DrawStars(g, out);
}

}  // namespace

void DrawSceneOverlay(const Game& g, Bitmap& out, const TvPictureSpec* tv) {
    if (tv) {
        DrawTvPicture(g, out, *tv);
        return;
    }
    switch (g.Scene) {
        case kSceneDoorOpening:
        case kSceneReturn: DrawDoorOpening(g, out); break;
        case kSceneBarIntro:
        case kSceneBarOver:
        case kSceneGameOver: DrawTitleStrip(g, out); break;
        case kSceneTitle:
            DrawTitleStrip(g, out);
            DrawLogo(g, out);
            break;
        case kSceneToilet: DrawSideRoomPicture(g, out, spritesheet::kToilet.X, spritesheet::kToilet.Y, 0); break;
        case kSceneBroomCupboard:
            DrawSideRoomPicture(g, out, spritesheet::kCleaningKit.X, spritesheet::kCleaningKit.Y, 0);
            break;
        case kSceneNightmare: DrawSideRoomPicture(g, out, spritesheet::kBed.X, spritesheet::kBed.Y, 0); break;
        case kSceneLiftUp:
        case kSceneLiftDown: DrawLiftDoors(g, out); break;
        case kSceneMuseum: DrawMuseumOverlay(g, out); break;
        default: break;
    }
}

// Has to run after the hero is drawn: it repeats the bed from row kBedCut down, over the whole bed
// that DrawSceneOverlay put in the same place.
void DrawSceneFrontOverlay(const Game& g, Bitmap& out) {
    // The sleeping hero lies behind the front of the bed.
    if (g.Scene == kSceneNightmare) DrawSideRoomPicture(g, out, spritesheet::kBed.X, spritesheet::kBed.Y, spritesheet::kBedCut);
}

ScreenRect OverlayCoveredRect(int32_t scene, const TvPictureSpec* tv) {
    if (tv) {
        constexpr SheetRect window = screen::kPlayWindow;
        if (CoversPlayWindow(*tv)) return {window.X, window.Y, window.W, window.H};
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

ScreenRect OverlayCoveredRect(const Game& g, const TvPictureSpec* tv) {
    SheetRect picture{}, place{};
    // A museum page's picture is a plain copy over its place.
    if (g.Scene == kSceneMuseum && MuseumPictureOf(g, picture, place)) return {place.X, place.Y, place.W, place.H};
    return OverlayCoveredRect(g.Scene, tv);
}
