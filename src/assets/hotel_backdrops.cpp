// The television room and the side-room wall.
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

// The television room: a big yellow set on an olive wall. Its black screen
// is exactly the subgames' play window (view x 23..212, y 35..174); below the
// set the hero stands at view y 185 and the lives counter sits at y 200.
void PaintTelevisionRoom(Bitmap& b) {
    const int ox = backsheet::kTelevisionRoom.X, oy = backsheet::kTelevisionRoom.Y;  // view origin on the sheet
    FillRect(b, ox, oy, 290, 231, pal::Olive);
    for (int x = 0; x < 290; x += 16) {
        FillRect(b, ox + x, oy, 1, 214, pal::DarkOlive);
        for (int y = 6 + (x / 16 % 2) * 8; y < 210; y += 16) {
            b.Set(ox + x + 8, oy + y, pal::Khaki);
            b.Set(ox + x + 7, oy + y + 1, pal::Khaki);
            b.Set(ox + x + 9, oy + y + 1, pal::Khaki);
            b.Set(ox + x + 8, oy + y + 2, pal::Khaki);
        }
    }
    // Skirting and floorboards under the hero's feet (view y 223).
    FillRect(b, ox, oy + 214, 290, 10, pal::DarkOlive);
    FillRect(b, ox, oy + 214, 290, 1, pal::Khaki);
    FillRect(b, ox, oy + 224, 290, 7, pal::DarkBrown);
    FillRect(b, ox, oy + 224, 290, 1, pal::NearBlack);
    for (int x = 0; x < 290; x += 23) FillRect(b, ox + x, oy + 225, 1, 6, pal::DeepPurple);

    // The set: a rounded yellow cabinet on two short feet. Its top edge runs
    // just above the screen's rim, below the captions, the score and their
    // icons (view y 10..29), so they all stand on plain wall.
    const int tx = ox + 8, ty = oy + 30, tw = 252, th = 152;
    FillRect(b, tx + 14, ty + th, 14, 5, pal::NearBlack);
    FillRect(b, tx + tw - 28, ty + th, 14, 5, pal::NearBlack);
    FillRect(b, tx + 3, ty + 4, tw, th, pal::SlateGreen);  // its shadow on the wall
    FillRect(b, tx + 2, ty, tw - 4, th, pal::Outline);
    FillRect(b, tx, ty + 2, tw, th - 4, pal::Outline);
    FillRect(b, tx + 2, ty + 1, tw - 4, th - 2, pal::Yellow);
    FillRect(b, tx + 1, ty + 2, tw - 2, th - 4, pal::Yellow);
    FillRect(b, tx + 3, ty + 2, tw - 6, 1, pal::White);
    FillRect(b, tx + 2, ty + 3, 1, th - 8, pal::White);
    FillRect(b, tx + 2, ty + th - 5, tw - 4, 3, pal::Orange);
    FillRect(b, tx + tw - 4, ty + 4, 2, th - 8, pal::Orange);
    // The screen's rim, then the screen itself.
    FillRect(b, ox + 19, oy + 31, 198, 148, pal::Ochre);
    FillRect(b, ox + 20, oy + 32, 196, 146, pal::DarkGrey);
    FillRect(b, ox + 21, oy + 33, 194, 144, pal::SlateGreen);
    FillRect(b, ox + 23, oy + 35, 190, 140, pal::Black);
    DrawLine(b, ox + 20, oy + 177, ox + 215, oy + 177, pal::Tan);
    // Controls: speaker grille, two knobs, buttons and a lamp.
    const int cx = ox + 224;
    // The brand name sits on the control panel between two speaker grilles,
    // below the reach of the subgames' captions (view y 10..29) and of the
    // flying saucer that Outland's set-up places half over the panel (view
    // x 201..229, y 36..55); the upper grille may hide under that saucer.
    for (int y = 37; y < 55; y += 4) FillRect(b, cx, oy + y, 28, 2, pal::Ochre);
    DrawTinyText(b, cx + (28 - TinyTextWidth("DORBO")) / 2, oy + 60, "DORBO", pal::Ochre);
    DrawTinyText(b, cx + (28 - TinyTextWidth("VISION")) / 2, oy + 67, "VISION", pal::Ochre);
    for (int y = 78; y < 100; y += 4) FillRect(b, cx, oy + y, 28, 2, pal::Ochre);
    for (int k = 0; k < 2; ++k) {
        const int ky = oy + 112 + 24 * k;
        FillCircle(b, cx + 14, ky, 9, pal::Outline);
        FillCircle(b, cx + 14, ky, 8, pal::DimGrey);
        FillCircle(b, cx + 13, ky - 1, 6, pal::SteelGrey);
        DrawLine(b, cx + 14, ky, cx + 14 + (k ? 5 : -4), ky - 5, pal::NearBlack);
    }
    for (int k = 0; k < 3; ++k) {
        FillRect(b, cx + 2 + 9 * k, oy + 152, 7, 6, pal::Outline);
        FillRect(b, cx + 3 + 9 * k, oy + 153, 5, 4, k == 0 ? pal::Red : pal::SteelGrey);
    }
    FillCircle(b, cx + 14, oy + 168, 2, pal::Pink);
}

void PaintRoomWall(Bitmap& b) {
    const int ox = backsheet::kSideRoomWall.X, oy = backsheet::kSideRoomWall.Y;
    FillRect(b, ox, oy, 290, 230, pal::Olive);
    for (int x = 0; x < 290; x += 24) FillRect(b, ox + x, oy, 1, 206, pal::DarkOlive);
    FillRect(b, ox, oy + 200, 290, 8, pal::DarkOlive);
    FillRect(b, ox, oy + 200, 290, 1, pal::Khaki);
    FillRect(b, ox, oy + 208, 290, 2, pal::NearBlack);
    FillRect(b, ox, oy + 210, 290, 20, pal::DarkBrown);
    for (int x = 11; x < 290; x += 37) FillRect(b, ox + x, oy + 211, 1, 19, pal::DeepPurple);

    // A window onto the night with a sill, and a framed landscape, so the
    // wall above the fixtures is not bare.
    const int wx = ox + 160, wy = oy + 62, ww = 70, wh = 80;
    FillRect(b, wx - 3, wy - 3, ww + 6, wh + 6, pal::Outline);
    FillRect(b, wx - 2, wy - 2, ww + 4, wh + 4, pal::Tan);
    GradientRect(b, wx, wy, ww, wh, pal::Indigo, pal::SeaBlue, 5);
    FillCircle(b, wx + 50, wy + 18, 6, pal::Ice);
    for (const Point star : {Point{12, 10}, {30, 24}, {22, 44}, {58, 40}, {8, 60}})
        b.Set(wx + star.x, wy + star.y, pal::White);
    FillRect(b, wx + ww / 2 - 1, wy, 3, wh, pal::Tan);
    FillRect(b, wx, wy + wh / 2 - 1, ww, 3, pal::Tan);
    FillRect(b, wx - 6, wy + wh + 2, ww + 12, 4, pal::Brown);
    FillRect(b, wx - 6, wy + wh + 2, ww + 12, 1, pal::Tan);
    FillRect(b, wx - 6, wy + wh + 6, ww + 12, 1, pal::Outline);

    const int px = ox + 60, py = oy + 70, pw = 44, ph = 32;
    FillRect(b, px - 3, py - 3, pw + 6, ph + 6, pal::Outline);
    FillRect(b, px - 2, py - 2, pw + 4, ph + 4, pal::Ochre);
    FillRect(b, px, py, pw, ph, pal::SkyBlue);
    FillRect(b, px, py + 20, pw, ph - 20, pal::Green);
    FillPolygon(b, {{px, py + 22}, {px + 16, py + 8}, {px + 30, py + 22}}, pal::SteelGrey);
    FillPolygon(b, {{px + 12, py + 12}, {px + 16, py + 8}, {px + 20, py + 12}}, pal::White);
    FillCircle(b, px + 36, py + 8, 3, pal::Yellow);
    DrawLine(b, px + pw / 2, py - 3, px + pw / 2 - 10, py - 14, pal::Outline);
    DrawLine(b, px + pw / 2, py - 3, px + pw / 2 + 10, py - 14, pal::Outline);
}

}  // namespace

void PaintHotelBackdrops(Bitmap& back) {
    PaintTelevisionRoom(back);
    PaintRoomWall(back);
}
