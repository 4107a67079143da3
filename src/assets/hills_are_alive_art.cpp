// The artwork of Hills Are Alive, which Outland shares: the red ship and its
// laser, the saucer both games hunt (row 14), and the hills picture that
// scrolls behind them. Outland flies Star Dust's ship and Wild Waffers' laser.

#include <cmath>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kRow = spritesheet::kSpaceRow;
int CellX(int col) { return spritesheet::CellX(col); }
int CellY() { return spritesheet::CellY(kRow); }

constexpr int kPicW = screen::kPlayWindow.W;
constexpr int kPicH = screen::kPlayWindow.H;

constexpr double kTwoPi = 6.283185307179586;

// The red ship, nose to the left; the light on its nose is the only change
// between the two frames.
void PaintShip(Bitmap& s, int col, Colour noseLight) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    // Tail fin, then the hull over it.
    FillPolygon(s, {{x + 18, y + 8}, {x + 22, y + 1}, {x + 26, y + 1}, {x + 26, y + 8}}, pal::Red);
    FillRect(s, x + 23, y + 2, 2, 5, pal::Pink);
    FillPolygon(s, {{x + 1, y + 11}, {x + 7, y + 7}, {x + 26, y + 7}, {x + 27, y + 9},
                    {x + 27, y + 15}, {x + 21, y + 16}, {x + 7, y + 16}, {x + 1, y + 13}},
                pal::Red);
    // Light along the back, shadow underneath.
    DrawLine(s, x + 6, y + 8, x + 25, y + 8, pal::Pink);
    DrawLine(s, x + 4, y + 14, x + 24, y + 14, pal::DeepPurple);
    DrawLine(s, x + 7, y + 15, x + 21, y + 15, pal::DeepPurple);
    // Engine block and its glow at the back.
    FillRect(s, x + 25, y + 10, 2, 4, pal::SteelGrey);
    s.Set(x + 27, y + 11, pal::Yellow);
    s.Set(x + 27, y + 12, pal::Orange);
    // The glass dome with its shine.
    FillEllipse(s, x + 14, y + 8, 6, 5, pal::Cyan);
    FillRect(s, x + 7, y + 9, 15, 4, pal::Red);
    FillRect(s, x + 12, y + 4, 2, 2, pal::White);
    s.Set(x + 11, y + 6, pal::Ice);
    DrawLine(s, x + 8, y + 9, x + 20, y + 9, pal::Pink);
    // Port holes and the nose light.
    for (int i = 0; i < 3; ++i) s.Set(x + 11 + 4 * i, y + 11, pal::Ice);
    FillRect(s, x + 2, y + 11, 2, 2, noseLight);
    OutlineFigure(s, x, y, 39, 39);
}

// Two short white dashes: the laser flying to the left.
void PaintLaser(Bitmap& s, int col) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    for (int dash = 0; dash < 2; ++dash) {
        const int dx = x + 1 + 15 * dash;
        FillRect(s, dx, y + 2, 11, 3, pal::Cyan);
        FillRect(s, dx + 1, y + 1, 9, 5, pal::Cyan);
        FillRect(s, dx, y + 3, 11, 1, pal::White);
        FillRect(s, dx + 1, y + 2, 9, 3, pal::White);
        FillRect(s, dx + 2, y + 3, 7, 1, pal::Ice);
    }
}

// The red dome saucer with a band of lights around its rim and a blue
// underside; the two frames swap the colours of the lights.
void PaintSaucer(Bitmap& s, int col, bool swapLights) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    FillEllipse(s, x + 14, y + 16, 8, 3, pal::Blue);
    FillEllipse(s, x + 14, y + 17, 5, 2, pal::Indigo);
    FillRect(s, x + 12, y + 19, 5, 1, pal::SkyBlue);
    FillEllipse(s, x + 14, y + 9, 8, 7, pal::Red);
    FillRect(s, x + 5, y + 11, 19, 3, pal::Key);  // the rim covers the lower dome
    FillEllipse(s, x + 10, y + 6, 2, 2, pal::Pink);
    s.Set(x + 9, y + 5, pal::White);
    DrawLine(s, x + 14, y + 3, x + 18, y + 5, pal::Pink);
    FillEllipse(s, x + 14, y + 12, 13, 3, pal::SteelGrey);
    DrawLine(s, x + 3, y + 11, x + 25, y + 11, pal::Ice);
    DrawLine(s, x + 4, y + 14, x + 24, y + 14, pal::Grey);
    const Colour a = swapLights ? pal::Cyan : pal::Yellow;
    const Colour b = swapLights ? pal::Yellow : pal::Cyan;
    for (int i = 0; i < 6; ++i) {
        const Colour c = i % 2 == 0 ? a : b;
        FillRect(s, x + 3 + 4 * i, y + 12, 2, 2, i == 2 || i == 3 ? pal::Pink : c);
    }
    OutlineFigure(s, x, y, 39, 39);
}

void PaintHillsPicture(Bitmap& s) {
    const int x0 = spritesheet::kHillsStrip.X, y0 = spritesheet::kHillsStrip.Y;
    FillRect(s, x0, y0, kPicW, kPicH, pal::Black);
    // Whole waves per width, so the left and right edges join when wrapped.
    auto wave = [](int x, int k, double phase) {
        return std::sin(kTwoPi * k * x / kPicW + phase);
    };
    auto farTop = [&](int x) {
        return static_cast<int>(std::lround(86 + 7 * wave(x, 2, 0.3) + 5 * wave(x, 5, 1.7)));
    };
    auto nearTop = [&](int x) {
        return static_cast<int>(
            std::lround(104 + 9 * wave(x, 3, 2.1) + 4 * wave(x, 7, 0.4) + 2 * wave(x, 11, 1.0)));
    };
    constexpr int kStrip = 128;  // the dark red strip along the bottom
    for (int x = 0; x < kPicW; ++x) {
        const int xl = (x + kPicW - 1) % kPicW;
        const int ft = farTop(x);
        for (int y = ft; y < kStrip; ++y) {
            // The far range: darker, dithered into the night.
            Colour c = (x + y) % 2 == 0 ? pal::Ochre : pal::DarkOlive;
            if (y == ft) c = pal::Tan;
            else if (y < ft + 3) c = pal::Ochre;
            s.Set(x0 + x, y0 + y, c);
        }
        const int nt = nearTop(x);
        const bool shadedSlope = nearTop(xl) > nt;  // rising to the right: faces away
        for (int y = nt; y < kStrip; ++y) {
            Colour c = pal::Yellow;
            if (y == nt) c = pal::White;
            else if (shadedSlope && y < nt + 6) c = pal::Tan;
            else if (ArtNoise(x, y) % 23 == 0) c = pal::Tan;
            else if (y > kStrip - 8 && (x + y) % 2 == 0) c = pal::Tan;
            s.Set(x0 + x, y0 + y, c);
        }
        // Little shrubs on the near hills.
        if (ArtNoise(x, 7) % 17 == 0) {
            s.Set(x0 + x, y0 + nt, pal::Olive);
            s.Set(x0 + x, y0 + nt - 1, pal::Green);
            s.Set(x0 + x, y0 + nt + 1, pal::Olive);
        }
        for (int y = kStrip; y < kPicH; ++y) {
            Colour c = pal::Red;
            if (y == kStrip) c = pal::DarkBrown;
            else if (y == kStrip + 1) c = pal::Pink;
            else if ((x / 2 + y) % 6 == 0 || y == kPicH - 1) c = pal::DeepPurple;
            s.Set(x0 + x, y0 + y, c);
        }
    }
}

}  // namespace

void PaintHillsAreAliveArt(Bitmap& s) {
    using namespace cells::hills_are_alive;
    PaintShip(s, kShip.Col, pal::Yellow);
    PaintShip(s, kShip.Col + 1, pal::Cyan);
    PaintLaser(s, kLaser.Col);
    PaintSaucer(s, kSaucer.Col, false);
    PaintSaucer(s, kSaucer.Col + 1, true);
    PaintHillsPicture(s);
}
