// The hotel: four floors of wallpapered corridor with six red doors each and
// the blue lift in the middle, and the door and lift animations. A door
// occupies exactly the 51 x 66 block the door animation is copied to, and the
// lift exactly the 101 x 78 block of its animation, so the background's
// closed door and lift are the first frames of those animations.
#include <string>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kDoorW = 51;
constexpr int kDoorH = 66;
constexpr int kLiftW = 101;
constexpr int kLiftH = 78;
constexpr int kFloorH = 101;
constexpr int kFloorLine = 86;  // figures' feet rest on the row above it

// A checkerboard whose phase follows the block's own corner (ox, oy), so a
// block painted on either sheet comes out pixel for pixel the same.
void BlockDither(Bitmap& b, int ox, int oy, int x, int y, int w, int h, Colour a, Colour c) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) b.Set(px, py, ((px - ox + py - oy) & 1) ? c : a);
}

// A door and its wooden frame in the 51 x 66 block at (x, y); `open` is 0
// (closed) to 3 (wide open, a dark doorway). The leaf swings inwards on its
// left hinge, so it narrows and its far edge shrinks with distance.
void PaintDoor(Bitmap& b, int x, int y, int open) {
    // Frame: posts and lintel in varnished wood.
    FillRect(b, x, y, kDoorW, kDoorH, pal::Brown);
    FillRect(b, x, y, kDoorW, 2, pal::DarkBrown);
    FillRect(b, x + 1, y + 2, kDoorW - 2, 1, pal::Tan);
    FillRect(b, x, y + 5, kDoorW, 1, pal::DarkBrown);
    DrawLine(b, x, y, x, y + kDoorH - 1, pal::DarkBrown);
    DrawLine(b, x + kDoorW - 1, y, x + kDoorW - 1, y + kDoorH - 1, pal::DarkBrown);
    DrawLine(b, x + 1, y + 6, x + 1, y + kDoorH - 1, pal::Tan);
    DrawLine(b, x + kDoorW - 3, y + 6, x + kDoorW - 3, y + kDoorH - 1, pal::Ochre);
    // Plinth blocks at the foot of the posts.
    FillRect(b, x, y + kDoorH - 8, 5, 8, pal::DarkBrown);
    FillRect(b, x + kDoorW - 5, y + kDoorH - 8, 5, 8, pal::DarkBrown);
    FillRect(b, x + 1, y + kDoorH - 7, 2, 6, pal::Ochre);
    FillRect(b, x + kDoorW - 4, y + kDoorH - 7, 2, 6, pal::Ochre);
    // The frame's outer edge in the figures' outline grey.
    DrawLine(b, x, y, x + kDoorW - 1, y, pal::Outline);
    DrawLine(b, x, y, x, y + kDoorH - 1, pal::Outline);
    DrawLine(b, x + kDoorW - 1, y, x + kDoorW - 1, y + kDoorH - 1, pal::Outline);

    // The opening behind the leaf.
    const int ox = x + 5, oy = y + 6, ow = 41, oh = 60;
    FillRect(b, ox, oy, ow, oh, pal::NearBlack);
    if (open > 0) {
        // A dim room beyond: a floor catching a little light.
        FillRect(b, ox, oy + oh - 12, ow, 12, pal::DeepPurple);
        BlockDither(b, x, y, ox, oy + oh - 12, ow, 2, pal::DeepPurple, pal::NearBlack);
        FillRect(b, ox + 14, oy + oh - 9, 22, 9, pal::DarkBrown);
        BlockDither(b, x, y, ox + 14, oy + oh - 9, 22, 1, pal::DarkBrown, pal::DeepPurple);
        FillRect(b, ox + ow - 9, oy + 10, 6, 16, pal::Indigo);  // a window across the room
        DrawRect(b, ox + ow - 9, oy + 10, 6, 16, pal::DeepPurple);
    }

    if (open == 0) {
        FillRect(b, ox, oy, ow, oh, pal::Red);
        DrawLine(b, ox, oy, ox + ow - 1, oy, pal::Pink);
        DrawLine(b, ox, oy, ox, oy + oh - 1, pal::Pink);
        DrawLine(b, ox + ow - 1, oy, ox + ow - 1, oy + oh - 1, pal::DeepPurple);
        // Two sunk panels, lit from the top left.
        for (int p = 0; p < 2; ++p) {
            const int px = ox + 6, py = oy + 6 + p * 27, pw = ow - 12, ph = 21;
            FillRect(b, px, py, pw, ph, pal::Red);
            DrawLine(b, px, py, px + pw - 1, py, pal::DeepPurple);
            DrawLine(b, px, py, px, py + ph - 1, pal::DeepPurple);
            DrawLine(b, px + 1, py + ph - 1, px + pw - 1, py + ph - 1, pal::Pink);
            DrawLine(b, px + pw - 1, py + 1, px + pw - 1, py + ph - 1, pal::Pink);
            FillRect(b, px + 3, py + 3, pw - 6, ph - 6, pal::Pink);
            FillRect(b, px + 4, py + 4, pw - 7, ph - 7, pal::Red);
        }
        // Brass knob and keyhole, and a peephole.
        FillCircle(b, ox + ow - 6, oy + 32, 2, pal::Ochre);
        b.Set(ox + ow - 7, oy + 31, pal::Yellow);
        b.Set(ox + ow - 6, oy + 36, pal::NearBlack);
        b.Set(ox + ow - 6, oy + 37, pal::NearBlack);
        b.Set(ox + ow / 2, oy + 3, pal::Ochre);
        return;
    }
    // The leaf turned away from the corridor, in shade.
    const int widths[] = {0, 26, 13, 4};
    const int rises[] = {0, 2, 4, 5};
    const int w = widths[open], s = rises[open];
    FillPolygon(b, {{ox, oy}, {ox + w, oy + s}, {ox + w, oy + oh - 1 - s / 2}, {ox, oy + oh - 1}},
                pal::DeepPurple);
    FillPolygon(b, {{ox + 1, oy + 1}, {ox + w - 1, oy + s + 1}, {ox + w - 1, oy + oh - 2 - s / 2},
                    {ox + 1, oy + oh - 2}},
                pal::Red);
    if (w > 8) {
        // The two sunk panels seen at a slant: each a four-sided shape that
        // follows the leaf's own perspective (its top falls by s, its foot
        // rises by s / 2 across the width), shaded dark along the top and
        // left and lit along the foot and right, as on the shut door.
        auto at = [&](int across, int down) {  // leaf coordinates to sheet
            const int top = oy + s * across / w, foot = oy + oh - 1 - (s / 2) * across / w;
            return Point{ox + across, top + (foot - top) * down / (oh - 1)};
        };
        const int margin = 2 + w / 10;
        for (int p = 0; p < 2; ++p) {
            const int t = 6 + p * 27, f = t + 21;
            const Point a = at(margin, t), c = at(w - margin, t), d = at(w - margin, f), e = at(margin, f);
            FillPolygon(b, {a, c, d, e}, pal::DeepPurple);
            FillPolygon(b, {{a.x + 1, a.y + 1}, {c.x + 1, c.y + 1}, {d.x + 1, d.y + 1}, {e.x + 1, e.y + 1}},
                        pal::Pink);
            FillPolygon(b, {{a.x + 1, a.y + 1}, {c.x, c.y + 1}, {d.x, d.y}, {e.x + 1, e.y}}, pal::Red);
        }
    }
    DrawLine(b, ox + w, oy + s, ox + w, oy + oh - 1 - s / 2, pal::Pink);  // the lit edge
}

// The lift in the 101 x 78 block at (x, y): a steel surround with a floor
// indicator, and two blue doors sliding apart by `open`, 0 (shut) to 3.
void PaintLift(Bitmap& b, int x, int y, int open) {
    FillRect(b, x, y, kLiftW, kLiftH, pal::SteelGrey);
    DrawRect(b, x, y, kLiftW, kLiftH, pal::Outline);
    DrawLine(b, x + 1, y + 1, x + kLiftW - 2, y + 1, pal::Ice);
    DrawLine(b, x + 1, y + 1, x + 1, y + kLiftH - 1, pal::Ice);
    DrawLine(b, x + kLiftW - 2, y + 2, x + kLiftW - 2, y + kLiftH - 1, pal::Grey);
    // Indicator over the doors: an up and a down arrow either side of a dial.
    FillRect(b, x + 30, y + 3, 41, 9, pal::NearBlack);
    DrawRect(b, x + 29, y + 2, 43, 11, pal::DimGrey);
    FillPolygon(b, {{x + 34, y + 10}, {x + 38, y + 5}, {x + 42, y + 10}}, pal::Green);
    FillPolygon(b, {{x + 58, y + 5}, {x + 62, y + 10}, {x + 66, y + 5}}, pal::Red);
    FillCircle(b, x + 50, y + 7, 3, pal::Orange);
    b.Set(x + 50, y + 5, pal::Yellow);
    b.Set(x + 50, y + 6, pal::Yellow);
    // Call buttons to the right of the doors.
    FillRect(b, x + 92, y + 36, 6, 14, pal::DimGrey);
    FillRect(b, x + 93, y + 38, 4, 4, pal::Orange);
    FillRect(b, x + 93, y + 44, 4, 4, pal::Orange);
    b.Set(x + 93, y + 38, pal::Yellow);
    b.Set(x + 93, y + 44, pal::Yellow);

    // The doorway and the cabin behind.
    const int dx = x + 8, dy = y + 15, dw = 84, dh = kLiftH - 15;
    FillRect(b, dx - 1, dy - 1, dw + 2, dh + 1, pal::DimGrey);
    FillRect(b, dx, dy, dw, dh, pal::Tan);                       // cabin back wall
    BlockDither(b, x, y, dx, dy, dw, 3, pal::Skin, pal::Tan);
    FillRect(b, dx + 10, dy + 8, dw - 20, 1, pal::Skin);         // ceiling light
    FillRect(b, dx, dy + 30, dw, 2, pal::Ochre);                 // handrail
    DrawLine(b, dx, dy + 32, dx + dw - 1, dy + 32, pal::Brown);
    FillRect(b, dx, dy + dh - 8, dw, 8, pal::DarkGrey);          // cabin floor
    BlockDither(b, x, y, dx, dy + dh - 8, dw, 1, pal::DimGrey, pal::DarkGrey);
    FillRect(b, dx, dy, 3, dh, pal::Ochre);
    FillRect(b, dx + dw - 3, dy, 3, dh, pal::Brown);

    const int leafWidths[] = {42, 29, 16, 3};
    const int lw = leafWidths[open];
    for (int side = 0; side < 2; ++side) {
        const int lx = side == 0 ? dx : dx + dw - lw;
        FillRect(b, lx, dy, lw, dh, pal::Blue);
        // Light on the left of each leaf, shade on its right, a brushed band.
        DrawLine(b, lx, dy, lx, dy + dh - 1, pal::SkyBlue);
        DrawLine(b, lx + lw - 1, dy, lx + lw - 1, dy + dh - 1, pal::Indigo);
        if (lw > 8) {
            FillRect(b, lx + 3, dy + 4, lw - 7, 2, pal::SkyBlue);
            FillRect(b, lx + 3, dy + dh - 7, lw - 7, 1, pal::Indigo);
            BlockDither(b, x, y, lx + 3, dy + 12, lw - 7, dh - 22, pal::Blue, pal::SkyBlue);
            FillRect(b, lx + 4, dy + 13, lw - 9, dh - 24, pal::Blue);
        }
        DrawLine(b, lx, dy, lx + lw - 1, dy, pal::Ice);
    }
    // The seam of the closed doors.
    if (open == 0) DrawLine(b, dx + 42, dy, dx + 42, dy + dh - 1, pal::Indigo);
    // The sill.
    FillRect(b, dx - 1, y + kLiftH - 1, dw + 2, 1, pal::Grey);
}

// Paints a piece of furniture through `paint` (given a scratch bitmap and the
// offset of (x, y) in it), rings it with the figures' outline grey and puts
// it on the wall at the w x h block (x, y).
template <typename Paint>
void PaintRinged(Bitmap& b, int x, int y, int w, int h, Paint paint) {
    Bitmap scratch(w + 2, h + 2, pal::Key);
    paint(scratch, 1 - x, 1 - y);
    OutlineFigure(scratch, 0, 0, w + 2, h + 2);
    for (int py = 0; py < h + 2; ++py)
        for (int px = 0; px < w + 2; ++px)
            if (scratch.At(px, py) != pal::Key) b.Set(x - 1 + px, y - 1 + py, scratch.At(px, py));
}

// A wall lamp centred on x: a brass bracket and a glowing shade.
void PaintLamp(Bitmap& b, int x, int y, Colour glow) {
    // A round glow on the wallpaper: every other pixel lit.
    for (int py = -9; py <= 9; ++py)
        for (int px = -9; px <= 9; ++px)
            if (px * px + py * py <= 81 && ((px + py) & 1) == 0) b.Set(x + px, y + 4 + py, glow);
    PaintRinged(b, x - 5, y, 11, 20, [&](Bitmap& s, int dx, int dy) {
        const int cx = x + dx, cy = y + dy;
        FillRect(s, cx - 1, cy + 8, 3, 10, pal::Ochre);
        FillRect(s, cx - 3, cy + 17, 7, 3, pal::DarkBrown);
        FillPolygon(s, {{cx - 5, cy + 8}, {cx - 3, cy}, {cx + 3, cy}, {cx + 5, cy + 8}}, pal::Yellow);
        DrawLine(s, cx - 5, cy + 8, cx + 5, cy + 8, pal::Orange);
        DrawLine(s, cx - 3, cy, cx + 3, cy, pal::Orange);
        DrawLine(s, cx - 2, cy + 2, cx - 3, cy + 6, pal::White);
    });
}

// A small framed picture centred on x: hills under a sky.
void PaintPicture(Bitmap& b, int x, int y, int variant) {
    FillRect(b, x - 8, y + 2, 17, 12, variant % 2 ? pal::SkyBlue : pal::Cyan);
    FillCircle(b, x + 4, y + 5, 2, variant % 2 ? pal::Yellow : pal::White);
    FillEllipse(b, x - 3, y + 12, 6, 2, pal::Green);
    FillEllipse(b, x + 4, y + 12, 4, 2, pal::Olive);
    FillRect(b, x - 8, y + 13, 17, 1, pal::Green);
    FillRect(b, x - 10, y, 21, 2, pal::Ochre);
    FillRect(b, x - 10, y + 14, 21, 2, pal::Ochre);
    FillRect(b, x - 10, y, 2, 16, pal::Ochre);
    FillRect(b, x + 9, y, 2, 16, pal::Ochre);
    DrawRect(b, x - 10, y, 21, 16, pal::Outline);
    DrawLine(b, x - 9, y + 1, x + 9, y + 1, pal::Yellow);
}

// A potted plant standing on the floor at feet (x, floorY).
void PaintPlant(Bitmap& b, int x, int floorY) {
    PaintRinged(b, x - 2, floorY - 30, 20, 31, [&](Bitmap& s, int dx, int dy) {
        const int px = x + dx, fy = floorY + dy;
        FillEllipse(s, px + 7, fy - 22, 8, 7, pal::Green);
        FillEllipse(s, px + 3, fy - 17, 5, 5, pal::Teal);
        FillEllipse(s, px + 11, fy - 16, 5, 4, pal::Olive);
        FillEllipse(s, px + 6, fy - 25, 4, 3, pal::LightGreen);
        FillPolygon(s, {{px + 1, fy - 12}, {px + 13, fy - 12}, {px + 11, fy}, {px + 3, fy}}, pal::Orange);
        DrawLine(s, px + 1, fy - 12, px + 13, fy - 12, pal::Tan);
        DrawLine(s, px + 10, fy - 11, px + 9, fy - 1, pal::Brown);
    });
}

// The sign beside the lift: the floor's number on a narrow enamel plate,
// 13 x 21. The plates keep 8 pixels clear of the lift on both sides: at the
// start of a game the view shows the left one just beside "READY!", with
// three pixels of wall between the plate and the text.
constexpr int kSignW = 13;
void PaintFloorSign(Bitmap& b, int x, int y, int number) {
    FillRect(b, x, y, kSignW, 21, pal::Outline);
    FillRect(b, x + 1, y + 1, kSignW - 2, 19, pal::Ice);
    DrawLine(b, x + 1, y + 1, x + kSignW - 2, y + 1, pal::White);
    DrawLine(b, x + 1, y + 19, x + kSignW - 2, y + 19, pal::SteelGrey);
    DrawTinyText(b, x + 2, y + 3, std::to_string(number), pal::Red, 3);
}

void PaintFloor(Bitmap& b, int floor) {
    const int y0 = kFloorH * floor;
    const int label = 4 - floor;  // the top row is the fourth floor
    // Wallpaper: stripes with a small dotted motif, a different paper on
    // each floor so the player can tell them apart.
    struct Paper {
        Colour base, stripe, line, dot;
    };
    const Paper papers[] = {
        {pal::Tan, pal::Skin, pal::Ochre, pal::Brown},           // fourth floor
        {pal::Khaki, pal::LightGreen, pal::Olive, pal::Yellow},  // third
        {pal::Ice, pal::White, pal::SkyBlue, pal::Blue},         // second
        {pal::Rose, pal::Skin, pal::Purple, pal::DeepPurple},    // first
    };
    const Paper& paper = papers[floor];
    FillRect(b, 0, y0, 700, kFloorLine, paper.base);
    for (int x = 0; x < 700; x += 10) {
        FillRect(b, x, y0 + 4, 2, 52, paper.stripe);
        FillRect(b, x + 5, y0 + 4, 1, 52, paper.line);
        for (int y = y0 + 8 + (x / 10 % 2) * 6; y < y0 + 54; y += 12) b.Set(x + 8, y, paper.dot);
    }
    // Cornice.
    FillRect(b, 0, y0, 700, 2, pal::Skin);
    FillRect(b, 0, y0 + 2, 700, 1, pal::Brown);
    FillRect(b, 0, y0 + 3, 700, 1, pal::Ochre);
    // Wood panelling below the dado rail, then the skirting.
    FillRect(b, 0, y0 + 56, 700, 22, pal::Brown);
    FillRect(b, 0, y0 + 56, 700, 2, pal::Ochre);
    FillRect(b, 0, y0 + 58, 700, 1, pal::DarkBrown);
    for (int x = 3; x < 700; x += 25) {
        DrawRect(b, x, y0 + 61, 20, 14, pal::DarkBrown);
        DrawLine(b, x + 1, y0 + 74, x + 19, y0 + 74, pal::Tan);
        DrawLine(b, x + 19, y0 + 62, x + 19, y0 + 74, pal::Tan);
    }
    FillRect(b, 0, y0 + 78, 700, 8, pal::DarkBrown);
    FillRect(b, 0, y0 + 78, 700, 1, pal::Tan);
    FillRect(b, 0, y0 + 79, 700, 1, pal::Ochre);
    // The floor: a red carpet runner, then the slab under it.
    FillRect(b, 0, y0 + kFloorLine, 700, 1, pal::NearBlack);
    FillRect(b, 0, y0 + 87, 700, 9, pal::Red);
    FillRect(b, 0, y0 + 87, 700, 1, pal::Pink);
    for (int x = 0; x < 700; x += 8) {
        b.Set(x + 2, y0 + 90, pal::Yellow);
        b.Set(x + 6, y0 + 93, pal::Orange);
    }
    FillRect(b, 0, y0 + 95, 700, 1, pal::DeepPurple);
    FillRect(b, 0, y0 + 96, 700, 5, pal::DarkGrey);
    FillRect(b, 0, y0 + 96, 700, 1, pal::DimGrey);
    FillRect(b, 0, y0 + 100, 700, 1, pal::NearBlack);

    // Furnishings between the doors.
    PaintLamp(b, 100, y0 + 24, paper.stripe);
    PaintLamp(b, 600, y0 + 24, paper.stripe);
    PaintPicture(b, 200, y0 + 28, floor);
    PaintPicture(b, 500, y0 + 28, floor + 1);
    PaintPlant(b, 3, y0 + kFloorLine - 1);
    PaintPlant(b, 682, y0 + kFloorLine - 1);

    // Doors with their brass number plates; the lift; the floor signs.
    int number = 1;
    for (int k : {0, 1, 2, 4, 5, 6}) {
        PaintDoor(b, 100 * k + 25, y0 + 20, 0);
        const int px = 100 * k + 42;
        FillRect(b, px, y0 + 8, 17, 9, pal::Outline);
        FillRect(b, px + 1, y0 + 9, 15, 7, pal::Ochre);
        DrawLine(b, px + 1, y0 + 9, px + 15, y0 + 9, pal::Yellow);
        DrawTinyText(b, px + 3, y0 + 10, std::to_string(label * 100 + number), pal::NearBlack);
        ++number;
    }
    PaintLift(b, 299, y0 + 8, 0);
    PaintFloorSign(b, 299 - 8 - kSignW, y0 + 28, label);
    PaintFloorSign(b, 399 + 8, y0 + 28, label);
}

}  // namespace

void PaintHotelBuilding(Bitmap& back, Bitmap& sprites) {
    for (int floor = 0; floor < 4; ++floor) PaintFloor(back, floor);
    // Seven door frames: shut, opening to a dark doorway, shutting again.
    const int door[] = {0, 1, 2, 3, 2, 1, 0};
    for (int n = 0; n < spritesheet::kDoorFrames.Count; ++n) {
        const SheetRect frame = spritesheet::kDoorFrames.Frame(n);
        PaintDoor(sprites, frame.X, frame.Y, door[n]);
    }
    for (int n = 0; n < spritesheet::kLiftFrames.Count; ++n) {
        const SheetRect frame = spritesheet::kLiftFrames.Frame(n);
        PaintLift(sprites, frame.X, frame.Y, n);
    }
}
