// The television pictures of 99 Red Balloons (a night landscape), Eggie
// Chuck (girders in the sky) and Jay Walk (a road between two verges). Each
// is painted in play-window coordinates onto a 190 x 140 canvas and copied
// to its place on the sprite sheet; window pixel (x, y) shows canvas pixel
// (x - 23, y - 35). The girders, lanes, boxes and ground lie where the games'
// figures stand and drive.
#include <cstdlib>

#include "assets/canvas.h"
#include "assets/subgame_art_2_parts.h"

namespace {

constexpr int kW = 190;
constexpr int kH = 140;
constexpr int kLeft = 23;  // window x of canvas x 0
constexpr int kTop = 35;   // window y of canvas y 0

// A white-framed box with a dark inside, drawn around the window rectangle
// (x0, y0)-(x1, y1), both corners included.
void FramedBox(Bitmap& b, int x0, int y0, int x1, int y1, Colour inside) {
    const int x = x0 - kLeft, y = y0 - kTop, w = x1 - x0 + 1, h = y1 - y0 + 1;
    FillRect(b, x, y, w, h, pal::White);
    FillRect(b, x + 1, y + 1, w - 2, h - 2, inside);
    // A grey inner rim on the top and left gives the frame some depth.
    FillRect(b, x + 1, y + 1, w - 2, 1, pal::DimGrey);
    FillRect(b, x + 1, y + 1, 1, h - 2, pal::DimGrey);
}

// A vertical ladder of rails and rungs, window coordinates.
void PaintedLadder(Bitmap& b, int x0, int y0, int y1, Colour rail, Colour rung) {
    const int x = x0 - kLeft;
    for (int y = y0 - kTop; y <= y1 - kTop; ++y) {
        b.Set(x, y, rail);
        b.Set(x + 1, y, rail);
        b.Set(x + 9, y, rail);
        b.Set(x + 10, y, rail);
        if ((y + 1) % 5 == 0) FillRect(b, x + 2, y, 7, 1, rung);
    }
}

void Place(Bitmap& sprites, const Bitmap& pic, int sx, int sy) {
    CopyRect(pic, 0, 0, kW, kH, sprites, sx, sy);
}

// A crescent: the disc (cx, cy, r) less a disc shifted toward the upper left.
void Crescent(Bitmap& b, int cx, int cy, int r, Colour c) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const bool inDisc = x * x + y * y <= r * r;
            const int dx = x + 5, dy = y + 3;
            const bool inShadow = dx * dx + dy * dy <= r * r;
            if (inDisc && !inShadow) b.Set(cx + x, cy + y, c);
        }
}

void Cloud(Bitmap& b, int x, int y, int w) {
    FillEllipse(b, x + w / 2, y + 6, w / 2, 5, pal::Ice);
    FillCircle(b, x + w / 3, y + 3, 5, pal::White);
    FillCircle(b, x + 2 * w / 3, y + 2, 6, pal::White);
    FillRect(b, x + 2, y + 8, w - 4, 3, pal::Ice);
}

}  // namespace

void PaintNightPicture(Bitmap& sprites) {
    Bitmap b(kW, kH, pal::NearBlack);
    // The night sky deepens toward the top.
    GradientRect(b, 0, 0, kW, 100, pal::NearBlack, pal::Indigo, 6);

    Crescent(b, 130, 22, 11, pal::Ice);
    Crescent(b, 130, 22, 9, pal::White);

    // Dark hills on the horizon, below the stars.
    for (int x = 0; x < kW; ++x) {
        const int far = 96 - (std::abs((x % 70) - 35) * 2) / 5;
        FillRect(b, x, far, 1, kH - far, pal::SlateGreen);
        const int nearTop = 108 - (std::abs(((x + 40) % 90) - 45)) / 4;
        FillRect(b, x, nearTop, 1, kH - nearTop, pal::Olive);
    }

    // A palm leaning over the ground.
    for (int y = 60; y < 129; ++y) {
        const int x = 78 + (129 - y) * (129 - y) / 260;
        FillRect(b, x, y, 4, 1, (y % 4 == 0) ? pal::DarkBrown : pal::Brown);
    }
    // Six fronds arch out of the crown and droop, leaflets hanging below
    // each rib.
    const int px = 96, py = 58;
    struct Frond {
        int dir, len, rise;
    };
    const Frond fronds[] = {{-1, 26, 10}, {-1, 18, 16}, {-1, 10, 14},
                            {1, 10, 14},  {1, 18, 16},  {1, 26, 10}};
    for (const Frond& f : fronds) {
        for (int i = 0; i <= f.len; ++i) {
            // A parabola: up by `rise` at first, then bending down past the crown.
            const int x = px + f.dir * i;
            const int y = py - (f.rise * i * (f.len + 6 - i)) / ((f.len + 6) * f.len / 2 + 1) + i / 3;
            const int leaflet = 2 + (i * 4) / (f.len + 1) - (i > f.len - 3 ? 2 : 0);
            DrawLine(b, x, y + 1, x - f.dir, y + 1 + leaflet, (i % 2) ? pal::Green : pal::Olive);
            b.Set(x, y, pal::LightGreen);
            b.Set(x, y - 1, pal::Teal);
        }
    }
    FillCircle(b, px - 2, py + 3, 2, pal::DarkBrown);
    FillCircle(b, px + 2, py + 4, 2, pal::Brown);

    // The red ground the man walks on: his feet rest on window row 163.
    FillRect(b, 0, 164 - kTop, kW, kH - (164 - kTop), pal::Red);
    DitherRect(b, 0, 167 - kTop, kW, 1, pal::Red, pal::DarkBrown);
    FillRect(b, 0, 164 - kTop, kW, 1, pal::Pink);

    // The house at the bottom right; the lower girl stands in its doorway,
    // a white-framed box around window x 190..198, y 142..162.
    FillRect(b, 172 - kLeft, 128 - kTop, 41, 36, pal::Ochre);
    DitherRect(b, 172 - kLeft, 160 - kTop, 41, 4, pal::Ochre, pal::DarkOlive);
    FillPolygon(b, {{166 - kLeft, 129 - kTop}, {192 - kLeft, 112 - kTop}, {213 - kLeft, 112 - kTop},
                    {213 - kLeft, 129 - kTop}},
                pal::DarkBrown);
    DrawLine(b, 166 - kLeft, 128 - kTop, 192 - kLeft, 111 - kTop, pal::Brown);
    FillRect(b, 175 - kLeft, 137 - kTop, 7, 7, pal::Yellow);
    DrawRect(b, 175 - kLeft, 137 - kTop, 7, 7, pal::NearBlack);
    FramedBox(b, 185, 137, 204, 163, pal::NearBlack);

    // The box at the top left where the upper girl waits (window x 34..42,
    // y 43..63), a blue ladder below it down to the ground, and the wire of
    // the top walk along the man's feet at window row 61.
    FillRect(b, 0, 62 - kTop, kW, 1, pal::DimGrey);
    FramedBox(b, 28, 38, 49, 64, pal::NearBlack);
    PaintedLadder(b, 33, 65, 163, pal::Blue, pal::SkyBlue);

    Place(sprites, b, kNightPictureX, kNightPictureY);
}

void PaintGirderPicture(Bitmap& sprites) {
    Bitmap b(kW, kH);
    GradientRect(b, 0, 0, kW, kH, pal::SkyBlue, pal::Ice, 7);
    Cloud(b, 10, 8, 34);
    Cloud(b, 120, 16, 40);
    Cloud(b, 60, 78, 30);
    Cloud(b, 150, 88, 26);

    // The tree behind the girders.
    FillRect(b, 104, 40, 9, kH - 40, pal::Brown);
    FillRect(b, 104, 40, 2, kH - 40, pal::Tan);
    FillRect(b, 111, 40, 2, kH - 40, pal::DarkBrown);
    FillCircle(b, 108, 30, 22, pal::Olive);
    FillCircle(b, 100, 24, 14, pal::Green);
    FillCircle(b, 118, 30, 13, pal::Green);
    FillCircle(b, 104, 20, 7, pal::LightGreen);
    // Speckle the crown so it reads as leaves rather than a flat disc.
    for (int y = 6; y < 54; ++y)
        for (int x = 84; x < 132; ++x) {
            const Colour c = b.At(x, y);
            const unsigned h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
            const bool spot = ((h >> 5) & 7) < 2;
            if (spot && c == pal::Green) b.Set(x, y, pal::LightGreen);
            if (spot && c == pal::Olive) b.Set(x, y, pal::Teal);
            if (spot && c == pal::LightGreen) b.Set(x, y, pal::Green);
        }

    // Four girders: the man's feet rest on their top rows (window rows 173,
    // 137, 101 and 65, one below the feet of a man at Y 152, 116, 80, 44).
    for (int level = 0; level < 4; ++level) {
        const int top = 152 + 21 - 36 * level - kTop;
        FillRect(b, 0, top, kW, 6, pal::Red);
        FillRect(b, 0, top, kW, 1, pal::Pink);
        FillRect(b, 0, top + 5, kW, 1, pal::DarkBrown);
        for (int x = 0; x < kW; x += 8) {
            DrawLine(b, x, top + 4, x + 3, top + 1, pal::DarkBrown);
            DrawLine(b, x + 4, top + 1, x + 7, top + 4, pal::DarkBrown);
        }
    }
    Place(sprites, b, kGirderPictureX, kGirderPictureY);
}

void PaintRoadPicture(Bitmap& sprites) {
    Bitmap b(kW, kH, pal::Green);
    // Grass verges, darker toward the road.
    DitherRect(b, 0, 0, kW, 66 - kTop, pal::Green, pal::Olive);
    DitherRect(b, 0, 139 - kTop, kW, kH, pal::Green, pal::Olive);
    for (int x = 3; x < kW; x += 11) {
        b.Set(x, 8, pal::LightGreen);
        b.Set(x + 5, 20, pal::LightGreen);
        b.Set(x + 2, 118, pal::LightGreen);
        b.Set(x + 7, 130, pal::LightGreen);
    }

    // The road: three lanes, whose cars fill window rows 70..85, 94..109 and
    // 118..133, between kerbs and with dashed lines between the lanes.
    FillRect(b, 0, 66 - kTop, kW, 138 - 66 + 1, pal::Black);
    FillRect(b, 0, 65 - kTop, kW, 1, pal::SteelGrey);
    FillRect(b, 0, 139 - kTop, kW, 1, pal::SteelGrey);
    for (int x = 2; x < kW; x += 16) {
        FillRect(b, x, 89 - kTop, 8, 2, pal::White);
        FillRect(b, x, 113 - kTop, 8, 2, pal::White);
    }

    // The girls' boxes in the corners: around window x 34..42, y 44..64 and
    // x 190..198, y 151..171.
    FramedBox(b, 29, 41, 48, 65, pal::SlateGreen);
    FramedBox(b, 185, 146, 204, 174, pal::SlateGreen);
    Place(sprites, b, kRoadPictureX, kRoadPictureY);
}
