// The shared scene helpers.
#include "state/helpers.h"

#include "base/sheet_layout.h"
#include "state/slots.h"
#include "state/sprite_sheet_view.h"

bool IsHotelScene(int32_t code) {
    // The last test is a numeric range, so any code between kSceneBarIntro and kSceneNightmare,
    // both included, counts as the hotel.
    return code == kSceneCorridor || code == kSceneDoorOpening || code == kSceneLiftUp || code == kSceneLiftDown ||
           (code >= kSceneBarIntro && code <= kSceneNightmare);
}

void SetScene(Game& g, int32_t code, int32_t tick) {
    // Must run before g.Scene is overwritten, as it needs the scene being left. Going from the
    // corridor to the lift raises nothing.
    if (IsHotelScene(code) && !IsHotelScene(g.Scene)) RaiseEvent(g, GameEvent::HotelShown);
    g.Scene = code;
    g.SceneTick = tick;
}

void PlaceSprite(Game& g, int slot, const SpritePlace& place) {
    // A slot out of range is ignored, which keeps the index below inside g.Sprites.
    if (slot < 0 || slot >= kSpriteSlots) return;
    Sprite& s = g.Sprites[static_cast<size_t>(slot)];
    s.X = place.X;
    s.Y = place.Y;
    s.Col = place.Cell.Col;
    s.Row = place.Cell.Row;
    s.Visible = place.Visible;
    s.InWorld = place.InWorld;
}

void ClearSprites(Game& g) {
    g.ViewX = 0;
    g.ViewY = 0;
    for (int i = 0; i <= kLastDrawnSlot; ++i) {
        Sprite& s = g.Sprites[static_cast<size_t>(i)];
        s.Visible = 0;
        s.X = 0;
        s.Y = 0;
        s.InWorld = true;
        // PlaceSprite never touches Text, so without this an old caption would show again when its
        // slot is next placed.
        s.Text.clear();
    }
}

void SetView(Game& g, int32_t area) {
    g.VelX = 0;
    g.VelY = 0;
    for (int i = 0; i <= kLastEnemySlot; ++i) g.Sprites[static_cast<size_t>(i)].Visible = area == 0 ? 1 : 0;
    // Only a view of the hotel itself is kept for the way back.
    if (area != 0 && g.ViewY < backsheet::kTelevisionRoom.Y) {
        // Moving from area 1 straight to area 2 skips this, since ViewY then equals the television
        // room's Y, and the earlier hotel view survives for area 0.
        g.SavedViewX = g.ViewX;
        g.SavedViewY = g.ViewY;
    }
    switch (area) {
        case 0:
            g.ViewX = g.SavedViewX;
            g.ViewY = g.SavedViewY;
            g.VelX = 0;
            g.VelY = 10;  // the hero stands on the floor
            break;
        case 1:
            g.ViewX = backsheet::kTelevisionRoom.X;
            g.ViewY = backsheet::kTelevisionRoom.Y;
            break;
        case 2:
            g.ViewX = backsheet::kTitleBackdrop.X;
            g.ViewY = backsheet::kTitleBackdrop.Y;
            break;
        case 3:
            g.ViewX = backsheet::kSideRoomWall.X;
            g.ViewY = backsheet::kSideRoomWall.Y;
            break;
        // An unknown area leaves the view where it was, though the velocity is already zeroed and
        // the enemy slots are hidden.
        default:
            break;
    }
}

void ShowCaption(Game& g, const std::string& text) {
    g.Sprites[kCaptionSlot].Text = text;
    // Keeps the right end at 280, counting 10 for each byte of text: 8 bytes start at 200, and
    // more than 28 start left of the screen.
    PlaceSprite(g, kCaptionSlot, {280 - 10 * static_cast<int32_t>(text.size()), 10});
}

void SetLives(Game& g, int32_t n) {
    g.Lives = n;
    PlaceSprite(g, kLivesSlot, {240, 200});
    g.Sprites[kLivesSlot].Text = "[]#" + std::to_string(n);
}

void SetScore(Game& g, int32_t n) {
    // Compared before the score is replaced; an equal or lower score, such as a reset to 0, raises
    // no event.
    if (n > g.Score) RaiseEvent(g, GameEvent::ScoreAdded);
    g.Score = n;
    PlaceSprite(g, kScoreSlot, {10, 10});
    g.Sprites[kScoreSlot].Text = "()#" + std::to_string(n);
}

bool BoxesOverlap(const Box& a, const Box& b, Inset inset) {
    // 64-bit sums: positions from cheats or runaway objects must not overflow.
    const long long AX = a.X, AY = a.Y, BX = b.X, BY = b.Y, ix = inset.X, iy = inset.Y;
    // With a.X = 0, both widths 10 and an inset of 1, b.X = 7 passes because 0 + 10 - 2 >= 7 + 1,
    // while b.X = 8 fails.
    return AY + a.H - 2 * iy >= BY + iy && BY + b.H - 2 * iy >= AY + iy &&
           AX + a.W - 2 * ix >= BX + ix && BX + b.W - 2 * ix >= AX + ix;
}

void ClampToArea(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t& x, int32_t& y,
                 int32_t w, int32_t h) {
    if (x < minX) x = minX;
    // An object wider than the area ends up left of minX: with bounds 0 to 100 and w = 120, x
    // becomes -20.
    if (static_cast<long long>(x) + w > maxX) x = maxX - w;
    if (y < minY) y = minY;
    if (static_cast<long long>(y) + h > maxY) y = maxY - h;
}

bool EdgesAllColour(const Game& g, int32_t x, int32_t y, int32_t n, uint32_t colourBgr) {
    // The sheet stores 0x00RRGGBB; the callers speak the canvas's 0x00BBGGRR.
    const Colour want = Rgb(colourBgr & 255, (colourBgr >> 8) & 255, (colourBgr >> 16) & 255);
    const Bitmap& sheet = *g.SpriteSheet;
    auto is = [&](long long px, long long py) {
        // Tested in 64 bits before the read, so the casts to int below cannot cut a coordinate
        // short.
        if (px < 0 || py < 0 || px >= sheet.Width || py >= sheet.Height) return false;
        return SpriteSheetPixel(g, static_cast<int>(px), static_cast<int>(py)) == want;
    };
    // The end is inclusive, so each side has n + 1 pixels: n = 2 tests the rim of a 3 x 3 square,
    // and n = 0 a single pixel.
    for (long long i = 0; i <= n; ++i) {
        if (!is(x + i, y)) return false;
        if (!is(x, y + i)) return false;
        if (!is(static_cast<long long>(x) + n, y + i)) return false;
        if (!is(x + i, static_cast<long long>(y) + n)) return false;
    }
    return true;
}
