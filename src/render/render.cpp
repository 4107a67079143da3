// Frame rendering.
#include "render/render.h"

#include <algorithm>
#include <climits>

#include "base/sheet_layout.h"
#include "render/masked_blit.h"
#include "render/overlays.h"
#include "state/slots.h"

const char* const FontChars = "ABCDEFGHIJKLMNOPQRSTUVXYZW1234567890.*[]#()! \xB0?,&";

namespace {

// Glyph position of every byte, looked up once per character drawn.
struct FontTable {
    unsigned char index[256] = {};
    FontTable() {
        for (int p = 0; FontChars[p] != '\0'; ++p)
            index[static_cast<unsigned char>(FontChars[p])] = static_cast<unsigned char>(p + 1);
    }
};

}  // namespace

int FontIndex(char c) {
    static const FontTable table;
    return table.index[static_cast<unsigned char>(c)];
}

void PrepareSpriteSheet(Bitmap& sheet) {
    if (sheet.Pixels.empty()) return;
    const Colour key = sheet.Pixels[0];
    for (Colour& c : sheet.Pixels) {
        if (c == key) c = kBlack;
    }
}

namespace {

// Copies the view onto the screen, leaving out a rectangle that the overlay
// is about to cover anyway: above it, beside it on both sides, below it.
void CopyViewAround(const Game& g, Bitmap& out, const ScreenRect& skip) {
    auto copy = [&g, &out](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            CopyBlock(*g.BackSheet, static_cast<int>(std::clamp<long long>(1LL * g.ViewX + x, INT_MIN, INT_MAX)),
                      static_cast<int>(std::clamp<long long>(1LL * g.ViewY + y, INT_MIN, INT_MAX)), w, h,
                      out, x, y);
    };
    if (skip.w <= 0 || skip.h <= 0) {
        copy(0, 0, kScreenWidth, kScreenHeight);
        return;
    }
    copy(0, 0, kScreenWidth, skip.y);
    copy(0, skip.y, skip.x, skip.h);
    copy(skip.x + skip.w, skip.y, kScreenWidth - skip.x - skip.w, skip.h);
    copy(0, skip.y + skip.h, kScreenWidth, kScreenHeight - skip.y - skip.h);
}

}  // namespace

// The font lies away from the Wall's playfield, so a glyph is read straight
// from the sheet.
static_assert(spritesheet::kFontStrip.Bottom() <= spritesheet::kWallPlayfield.Y ||
              spritesheet::kFontStrip.Y >= spritesheet::kWallPlayfield.Bottom());

void DrawText(const Game& g, Bitmap& out, int x, int y, const std::string& text) {
    // The glyphs up to the right edge, copied as one row of blocks: the
    // clipping is then done once for the whole line.
    constexpr int kChunk = 64;
    int glyphX[kChunk];
    const size_t length = text.size();
    size_t i = 0;
    while (i < length) {
        const long long left = x + 1LL * spritesheet::kGlyphWidth * static_cast<long long>(i);
        if (left >= out.Width) break;
        int n = 0;
        for (; i < length && n < kChunk; ++i, ++n) {
            if (x + 1LL * spritesheet::kGlyphWidth * static_cast<long long>(i) >= out.Width) break;
            glyphX[n] = spritesheet::Glyph(FontIndex(text[i])).X;
        }
        CopyBlocksMaskedInRow(*g.SpriteSheet, glyphX, n, spritesheet::kFontStrip.Y, spritesheet::kGlyphWidth,
                              spritesheet::kGlyphHeight, out, static_cast<int>(left), y);
        if (n < kChunk) break;
    }
}

void RenderFrame(const Game& g, Bitmap& out, const TvPictureSpec* tv) {
    // A view that reaches past the background sheet (only a stray value can
    // put it there) shows black beyond the sheet, never the previous frame.
    const long long viewRight = static_cast<long long>(g.ViewX) + kScreenWidth;
    const long long viewBottom = static_cast<long long>(g.ViewY) + kScreenHeight;
    if (g.ViewX < 0 || g.ViewY < 0 || viewRight > g.BackSheet->Width || viewBottom > g.BackSheet->Height)
        std::fill(out.Pixels.begin(), out.Pixels.end(), kBlack);
    CopyViewAround(g, out, OverlayCoveredRect(g, tv));
    DrawSceneOverlay(g, out, tv);
    for (int slot = kFirstDrawnSlot; slot <= kLastDrawnSlot; ++slot) {
        const Sprite& s = g.Sprites[static_cast<size_t>(slot)];
        if (s.Visible == 0) continue;
        long long x = s.X, y = s.Y;
        if (s.InWorld) {
            x -= g.ViewX;
            y -= g.ViewY;
        }
        // Far-off slots draw nothing; keeping them out also keeps the int maths safe.
        if (x < -100000 || x > 100000 || y < -100000 || y > 100000) continue;
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (s.Text.empty()) {
            int col = s.Col, row = s.Row;
            if (tv) RecolouredCell(tv->Recolour, slot, g.SceneFlags[static_cast<size_t>(tv->Recolour.Flag)], col, row);
            const long long cx = 1LL * spritesheet::kCellPitch * col, cy = 1LL * spritesheet::kCellPitch * row;
            if (cx < 0 || cy < 0 || cx >= g.SpriteSheet->Width || cy >= g.SpriteSheet->Height) continue;
            MaskedBlit(g, out, static_cast<int>(cx), static_cast<int>(cy), spritesheet::kCellSize, spritesheet::kCellSize, px,
                       py);
        } else {
            DrawText(g, out, px, py, s.Text);
        }
    }
    DrawSceneFrontOverlay(g, out);
}
