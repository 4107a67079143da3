// The television pictures of the third pack: the hills that scroll behind
// Hills Are Alive and Outland, the tiles and the empty playfield of The Wall
// and Wipe Out, and Scout's rock cave.
#include <cmath>
#include <vector>

#include "assets/canvas.h"
#include "assets/subgame_art_3_parts.h"

namespace {

constexpr int kPicW = 190;
constexpr int kPicH = 140;
constexpr double kTwoPi = 6.283185307179586;

// Tile (tc, tr) of the playfield.
int TileX(int tc) { return 240 + 10 * tc; }
int TileY(int tr) { return 520 + 10 * tr; }

// A small fixed noise for textures, the same on every start.
unsigned Noise(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A block with a light top-left bevel and a dark bottom-right one.
void PaintBlock(Bitmap& s, int x, int y, Colour light, Colour body, Colour dark) {
    FillRect(s, x, y, 10, 10, dark);
    FillRect(s, x, y, 9, 9, light);
    FillRect(s, x + 1, y + 1, 8, 8, dark);
    FillRect(s, x + 1, y + 1, 7, 7, body);
    s.Set(x + 2, y + 2, light);
}

// The up arrow; the other three are its turns.
const char* const kArrowUp[10] = {
    "....oo....", "...oyyo...", "..oyyyyo..", ".oyyyyyyo.", "ooooyyoooo",
    "...oyyo...", "...oyyo...", "...oyyo...", "...oyyo...", "...oooo...",
};

void PaintArrow(Bitmap& s, int x, int y, int turns) {
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            // Turn the tile clockwise `turns` times.
            int sr = r, sc = c;
            for (int t = 0; t < turns; ++t) {
                const int nr = 9 - sc;
                sc = sr;
                sr = nr;
            }
            const char ch = kArrowUp[sr][sc];
            s.Set(x + c, y + r, ch == 'y' ? pal::Orange : ch == 'o' ? pal::Brown : pal::Black);
        }
    }
}

}  // namespace

void PaintWallTiles(Bitmap& s) {
    // (0, 0): an orange brick with grey mortar, laid in stretcher bond.
    {
        const int x = TileX(0), y = TileY(0);
        FillRect(s, x, y, 10, 10, pal::Orange);
        FillRect(s, x, y + 4, 10, 1, pal::DimGrey);
        FillRect(s, x, y + 9, 10, 1, pal::DimGrey);
        FillRect(s, x + 6, y, 1, 4, pal::DimGrey);
        FillRect(s, x + 1, y + 5, 1, 4, pal::DimGrey);
        FillRect(s, x, y, 6, 1, pal::Tan);
        FillRect(s, x + 7, y, 3, 1, pal::Tan);
        FillRect(s, x + 2, y + 5, 8, 1, pal::Tan);
        FillRect(s, x, y + 3, 6, 1, pal::Brown);
        FillRect(s, x + 2, y + 8, 8, 1, pal::Brown);
    }
    // (1, 0): a green cactus on black.
    {
        const int x = TileX(1), y = TileY(0);
        FillRect(s, x, y, 10, 10, pal::Black);
        DrawPixelMap(s, x, y,
                     {"....gg....", "...glLg...", ".g.glLg...", "gLggldg.g.", "gldgldggLg",
                      ".ggglddgdg", "...glddgg.", "...glddg..", "...gldgg..", "..ooooooo."},
                     {{'g', pal::Teal}, {'l', pal::LightGreen}, {'L', pal::White},
                      {'d', pal::Green}, {'o', pal::Ochre}});
    }
    // (2, 0): plain black, an empty cell.
    FillRect(s, TileX(2), TileY(0), 10, 10, pal::Black);
    // (0..3, 1): the head's arrow pointing up, right, down and left.
    for (int t = 0; t < 4; ++t) PaintArrow(s, TileX(t), TileY(1), t);
    // (0..3, 2): red, yellow, green and blue blocks.
    PaintBlock(s, TileX(0), TileY(2), pal::Pink, pal::Red, pal::DeepPurple);
    PaintBlock(s, TileX(1), TileY(2), pal::White, pal::Yellow, pal::Ochre);
    PaintBlock(s, TileX(2), TileY(2), pal::LightGreen, pal::Green, pal::Olive);
    PaintBlock(s, TileX(3), TileY(2), pal::SkyBlue, pal::Blue, pal::Indigo);
}

void PaintWallPlayfield(Bitmap& s) { FillRect(s, 512, 410, kPicW, kPicH, pal::Black); }

void PaintHillsPicture(Bitmap& s) {
    const int x0 = 321, y0 = 410;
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
            else if (Noise(x, y) % 23 == 0) c = pal::Tan;
            else if (y > kStrip - 8 && (x + y) % 2 == 0) c = pal::Tan;
            s.Set(x0 + x, y0 + y, c);
        }
        // Little shrubs on the near hills.
        if (Noise(x, 7) % 17 == 0) {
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

void PaintScoutCave(Bitmap& s) {
    const int x0 = 870, y0 = 80;
    Bitmap rock(kPicW, kPicH, pal::Black);
    const Colour R = pal::White;  // rock in the mask
    auto poly = [&](std::vector<Point> pts) { FillPolygon(rock, pts, R); };

    // Jagged ceiling, floor and walls from a few fixed waves.
    for (int u = 0; u < kPicW; ++u) {
        const int ceiling = 5 + static_cast<int>(3 * std::sin(u * 0.21) + 2 * std::sin(u * 0.57)) +
                            static_cast<int>(Noise(u, 1) % 2);
        FillRect(rock, u, 0, 1, ceiling, R);
        int floor = 126 + static_cast<int>(4 * std::sin(u * 0.13 + 1.0) + 2 * std::sin(u * 0.7)) +
                    static_cast<int>(Noise(u, 2) % 2);
        if (u < 36) floor = 134;  // the flat rest under the bottom-left pad
        FillRect(rock, u, floor, 1, kPicH - floor, R);
    }
    for (int v = 0; v < kPicH; ++v) {
        const int left = 2 + static_cast<int>(2 * std::sin(v * 0.3)) + static_cast<int>(Noise(3, v) % 2);
        FillRect(rock, 0, v, left, 1, R);
        const int right = 180 + static_cast<int>(3 * std::sin(v * 0.25 + 0.5)) +
                          static_cast<int>(Noise(4, v) % 2);
        FillRect(rock, right, v, kPicW - right, 1, R);
    }
    // A shelf from the right wall under the top-right pad.
    poly({{150, 34}, {189, 34}, {189, 50}, {176, 47}, {168, 42}, {158, 40}, {152, 37}});
    // A stalactite from the ceiling, carrying a ledge for the top-middle pad.
    poly({{66, 0}, {84, 0}, {82, 38}, {112, 38}, {110, 42}, {100, 45}, {86, 44}, {80, 52},
          {76, 46}, {72, 36}, {68, 22}});
    // Short teeth from the ceiling and a spur from the left wall.
    poly({{34, 0}, {48, 0}, {44, 14}, {41, 24}, {38, 13}});
    poly({{116, 0}, {127, 0}, {123, 10}, {121, 16}, {119, 9}});
    poly({{0, 82}, {14, 84}, {26, 88}, {30, 92}, {22, 96}, {10, 97}, {0, 99}});
    // Mounds on the floor.
    poly({{52, 139}, {60, 120}, {68, 113}, {76, 116}, {84, 110}, {92, 118}, {100, 139}});
    poly({{140, 139}, {150, 122}, {160, 116}, {170, 119}, {178, 112}, {186, 120}, {189, 139}});
    // The island in the middle, flat on top for its pad.
    poly({{98, 73}, {140, 73}, {146, 77}, {150, 84}, {143, 92}, {132, 96}, {124, 102},
          {114, 97}, {104, 94}, {96, 86}, {94, 79}});

    // Colour the rock: lit tops, dark rims, orange body with brown strata.
    auto isRock = [&](int u, int v) {
        if (u < 0 || v < 0 || u >= kPicW || v >= kPicH) return true;
        return rock.At(u, v) == R;
    };
    for (int v = 0; v < kPicH; ++v) {
        for (int u = 0; u < kPicW; ++u) {
            Colour c = pal::Black;
            if (isRock(u, v)) {
                const bool openAbove = !isRock(u, v - 1);
                const bool openBeside = !isRock(u - 1, v) || !isRock(u + 1, v) || !isRock(u, v + 1);
                const bool deep = isRock(u, v - 3) && isRock(u, v + 3) && isRock(u - 3, v) &&
                                  isRock(u + 3, v);
                if (openAbove) c = pal::Tan;
                else if (openBeside) c = pal::DarkBrown;
                else if (!deep) c = pal::Brown;
                else if ((v + static_cast<int>(Noise(u / 6, v / 5) % 4)) % 7 == 0) c = pal::Brown;
                else if (Noise(u, v) % 19 == 0) c = pal::Tan;
                else c = pal::Orange;
            }
            s.Set(x0 + u, y0 + v, c);
        }
    }
}
