// Frame rendering.
#include "render/render.h"

#include <algorithm>
#include <cstring>

#include "render/overlays.h"

const char* const FontChars = "ABCDEFGHIJKLMNOPQRSTUVXYZW1234567890.*[]#()! \xB0?,&";

int FontIndex(char c) {
    if (c == '\0') return 0;
    const char* at = std::strchr(FontChars, c);
    return at ? static_cast<int>(at - FontChars) + 1 : 0;
}

void PrepareSpriteSheet(Bitmap& sheet) {
    if (sheet.Pixels.empty()) return;
    const Colour key = sheet.Pixels[0];
    for (Colour& c : sheet.Pixels) {
        if (c == key) c = kBlack;
    }
}

void MaskedBlit(Game& g, int sx, int sy, int w, int h, int dx, int dy) {
    CopyBlockMasked(g.SpriteSheet, sx, sy, w, h, g.Screen, dx, dy);
}

void RenderFrame(Game& g) {
    // A view that reaches past the background sheet (only a stray value can
    // put it there) shows black beyond the sheet, never the previous frame.
    const long long viewRight = static_cast<long long>(g.ViewX) + kScreenWidth;
    const long long viewBottom = static_cast<long long>(g.ViewY) + kScreenHeight;
    if (g.ViewX < 0 || g.ViewY < 0 || viewRight > g.BackSheet.Width || viewBottom > g.BackSheet.Height)
        std::fill(g.Screen.Pixels.begin(), g.Screen.Pixels.end(), kBlack);
    CopyBlock(g.BackSheet, g.ViewX, g.ViewY, kScreenWidth, kScreenHeight, g.Screen, 0, 0);
    DrawSceneOverlay(g);
    for (int slot = 1; slot <= 30; ++slot) {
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
            const long long cx = 40LL * s.Col, cy = 40LL * s.Row;
            if (cx < 0 || cy < 0 || cx >= g.SpriteSheet.Width || cy >= g.SpriteSheet.Height) continue;
            MaskedBlit(g, static_cast<int>(cx), static_cast<int>(cy), 39, 39, px, py);
        } else {
            const size_t length = s.Text.size();
            for (size_t i = 0; i < length; ++i) {
                const int gx = px + 10 * static_cast<int>(i);
                if (gx >= kScreenWidth) break;
                MaskedBlit(g, 150 + 10 * FontIndex(s.Text[i]), 107, 10, 20, gx, py);
            }
        }
    }
    if (g.Scene == kSceneNightmare) DrawSideRoomPicture(g, 801, 80, 41);
}
