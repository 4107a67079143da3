// The three side-room pictures (68 x 88 on the sprite sheet, drawn with the
// yellow colour key around them): the toilet with its high cistern and pull
// chain, the red upright vacuum cleaner with a broom, and the wooden bed with
// its starry blanket. The bed's lower 47 rows are drawn again over the
// sleeping hero, so the blanket there is solid from row 41 down.
#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/room_figures.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kPictureH = spritesheet::kToilet.H;

// A filled shape with a one-pixel outline, painted as two rectangles.
void Box(Bitmap& b, int x, int y, int w, int h, Colour fill) {
    FillRect(b, x, y, w, h, pal::Outline);
    FillRect(b, x + 1, y + 1, w - 2, h - 2, fill);
}

void PaintToilet(Bitmap& s, int ox, int oy) {
    // The cistern high on the wall, white enamel with a dark lid rim.
    Box(s, ox + 10, oy + 4, 44, 20, pal::Ice);
    FillRect(s, ox + 11, oy + 5, 42, 3, pal::White);
    FillRect(s, ox + 11, oy + 19, 42, 4, pal::SteelGrey);
    FillRect(s, ox + 9, oy + 3, 46, 3, pal::DimGrey);
    DrawLine(s, ox + 9, oy + 2, ox + 54, oy + 2, pal::Outline);
    FillRect(s, ox + 26, oy + 11, 12, 5, pal::SteelGrey);
    DrawRect(s, ox + 26, oy + 11, 12, 5, pal::Grey);
    // The lever and the pull chain with its wooden handle.
    DrawLine(s, ox + 50, oy + 20, ox + 58, oy + 22, pal::Outline);
    for (int y = oy + 23; y < oy + 50; y += 2) {
        s.Set(ox + 58, y, pal::SteelGrey);
        s.Set(ox + 58, y + 1, pal::Outline);
    }
    FillEllipse(s, ox + 58, oy + 53, 3, 5, pal::Outline);
    FillEllipse(s, ox + 58, oy + 53, 2, 4, pal::Brown);
    s.Set(ox + 57, oy + 50, pal::Tan);
    s.Set(ox + 57, oy + 51, pal::Tan);
    // The flush pipe down to the bowl.
    FillRect(s, ox + 29, oy + 24, 6, 14, pal::Outline);
    FillRect(s, ox + 30, oy + 24, 4, 14, pal::SteelGrey);
    FillRect(s, ox + 30, oy + 24, 1, 14, pal::White);
    // The seat lid, raised against the pipe: wood with a grain line.
    FillEllipse(s, ox + 32, oy + 46, 15, 12, pal::Outline);
    FillEllipse(s, ox + 32, oy + 46, 14, 11, pal::Brown);
    FillEllipse(s, ox + 32, oy + 46, 10, 7, pal::Tan);
    FillEllipse(s, ox + 32, oy + 46, 8, 5, pal::Brown);
    FillRect(s, ox + 18, oy + 53, 29, 5, pal::Brown);
    DrawLine(s, ox + 17, oy + 53, ox + 17, oy + 57, pal::Outline);
    DrawLine(s, ox + 47, oy + 53, ox + 47, oy + 57, pal::Outline);
    // The bowl: rim, water, a tapering body and the foot.
    FillEllipse(s, ox + 32, oy + 61, 21, 5, pal::Outline);
    FillEllipse(s, ox + 32, oy + 61, 20, 4, pal::White);
    FillEllipse(s, ox + 32, oy + 61, 15, 2, pal::Cyan);
    FillPolygon(s, {{ox + 12, oy + 63}, {ox + 52, oy + 63}, {ox + 44, oy + 78}, {ox + 20, oy + 78}},
                pal::Outline);
    FillPolygon(s, {{ox + 14, oy + 64}, {ox + 51, oy + 64}, {ox + 43, oy + 77}, {ox + 22, oy + 77}},
                pal::Ice);
    FillPolygon(s, {{ox + 16, oy + 64}, {ox + 26, oy + 64}, {ox + 27, oy + 76}, {ox + 23, oy + 76}},
                pal::White);
    FillPolygon(s, {{ox + 44, oy + 64}, {ox + 50, oy + 64}, {ox + 43, oy + 76}, {ox + 40, oy + 76}},
                pal::SteelGrey);
    Box(s, ox + 22, oy + 77, 21, 7, pal::Ice);
    FillRect(s, ox + 36, oy + 78, 6, 5, pal::SteelGrey);
    Box(s, ox + 17, oy + 83, 31, 5, pal::SteelGrey);
    FillRect(s, ox + 18, oy + 84, 29, 1, pal::White);
    // A paper roll on its holder on the wall beside it, drawn bold enough
    // for the room's half-size picture: a grey bracket from the wall whose
    // two arms hold the roll's ends, the roll seen from the front, and its
    // paper hanging down in front.
    Box(s, ox + 0, oy + 36, 14, 4, pal::SteelGrey);
    Box(s, ox + 0, oy + 36, 3, 14, pal::SteelGrey);
    Box(s, ox + 11, oy + 36, 3, 14, pal::SteelGrey);
    FillRect(s, ox + 3, oy + 40, 8, 12, pal::Outline);
    FillRect(s, ox + 3, oy + 41, 8, 8, pal::White);
    FillRect(s, ox + 3, oy + 49, 8, 2, pal::Ice);
    FillRect(s, ox + 4, oy + 51, 6, 11, pal::Outline);
    FillRect(s, ox + 5, oy + 51, 4, 9, pal::White);
    FillRect(s, ox + 5, oy + 56, 4, 1, pal::Ice);
}

void PaintCleaningKit(Bitmap& s, int ox, int oy) {
    // A broom leaning on the wall at the left: a long stick and a straw fan.
    for (int i = 0; i < 3; ++i) DrawLine(s, ox + 4 + i, oy + 2, ox + 20 + i, oy + 62, i == 1 ? pal::Tan : pal::Brown);
    DrawLine(s, ox + 3, oy + 2, ox + 19, oy + 62, pal::Outline);
    DrawLine(s, ox + 7, oy + 2, ox + 23, oy + 62, pal::Outline);
    Box(s, ox + 14, oy + 60, 14, 6, pal::Red);
    FillPolygon(s, {{ox + 14, oy + 65}, {ox + 28, oy + 65}, {ox + 36, oy + 88}, {ox + 4, oy + 88}},
                pal::Outline);
    FillPolygon(s, {{ox + 15, oy + 66}, {ox + 27, oy + 66}, {ox + 34, oy + 87}, {ox + 6, oy + 87}},
                pal::Ochre);
    for (int i = 0; i < 7; ++i)
        DrawLine(s, ox + 17 + i * 2, oy + 67, ox + 8 + i * 4, oy + 86, i % 2 ? pal::Yellow : pal::Tan);

    // The upright vacuum cleaner: a bent handle, a fat red bag, the motor
    // housing on wheels and a wide floor head.
    FillRect(s, ox + 44, oy + 2, 12, 5, pal::Outline);
    FillRect(s, ox + 45, oy + 3, 10, 3, pal::NearBlack);
    FillRect(s, ox + 48, oy + 6, 4, 10, pal::Outline);
    FillRect(s, ox + 49, oy + 6, 2, 10, pal::SteelGrey);
    FillEllipse(s, ox + 50, oy + 38, 12, 24, pal::Outline);
    FillEllipse(s, ox + 50, oy + 38, 11, 23, pal::Red);
    FillEllipse(s, ox + 46, oy + 34, 4, 17, pal::Pink);
    FillEllipse(s, ox + 56, oy + 40, 3, 18, pal::DeepPurple);
    for (int y = oy + 22; y < oy + 58; y += 6) DrawLine(s, ox + 41, y, ox + 59, y + 2, pal::DeepPurple);
    FillRect(s, ox + 44, oy + 14, 12, 3, pal::Outline);
    FillRect(s, ox + 45, oy + 15, 10, 1, pal::DimGrey);
    Box(s, ox + 38, oy + 62, 26, 14, pal::Red);
    FillRect(s, ox + 39, oy + 63, 24, 3, pal::Pink);
    FillRect(s, ox + 39, oy + 72, 24, 3, pal::DeepPurple);
    FillRect(s, ox + 42, oy + 67, 18, 3, pal::SteelGrey);
    Box(s, ox + 33, oy + 76, 35, 7, pal::DimGrey);
    FillRect(s, ox + 34, oy + 77, 33, 2, pal::SteelGrey);
    FillCircle(s, ox + 40, oy + 84, 3, pal::Outline);
    FillCircle(s, ox + 40, oy + 84, 2, pal::NearBlack);
    FillCircle(s, ox + 61, oy + 84, 3, pal::Outline);
    FillCircle(s, ox + 61, oy + 84, 2, pal::NearBlack);
    // The power cord coiled on its hook.
    DrawEllipse(s, ox + 36, oy + 44, 3, 6, pal::NearBlack);
    DrawEllipse(s, ox + 37, oy + 45, 3, 6, pal::Outline);
}

// The bed seen from its foot, so that it stands in scale with the hero: the
// headboard and the pillow at the back, the blanket's top running towards
// the viewer and widening as it comes, then the low footboard on short legs.
void PaintBed(Bitmap& s, int ox, int oy) {
    auto at = [&](int x, int y) { return Point{ox + x, oy + y}; };
    // A turned wooden post with a knob on top, from `top` down to `bottom`.
    auto post = [&](int x, int top, int bottom) {
        Box(s, ox + x, oy + top, 4, bottom - top, pal::Brown);
        FillRect(s, ox + x + 1, oy + top + 1, 1, bottom - top - 2, pal::Tan);
        FillCircle(s, ox + x + 2, oy + top - 2, 3, pal::Outline);
        FillCircle(s, ox + x + 2, oy + top - 2, 2, pal::Tan);
    };
    // Headboard: a panel with a rounded top between two posts.
    FillEllipse(s, ox + 32, oy + 16, 19, 8, pal::Outline);
    FillRect(s, ox + 13, oy + 16, 39, 26, pal::Outline);
    FillEllipse(s, ox + 32, oy + 16, 18, 7, pal::DarkBrown);
    FillRect(s, ox + 14, oy + 16, 37, 25, pal::DarkBrown);
    for (int x = ox + 19; x < ox + 48; x += 6) DrawLine(s, x, oy + 14, x, oy + 38, pal::Brown);
    post(10, 8, 44);
    post(51, 8, 44);
    // The pillow the sleeper's head rests on, centred on his head: asleep,
    // he lies with his face at picture x 22..33, rows 29..35, so the dent
    // in the pillow sits right under it.
    FillEllipse(s, ox + 28, oy + 34, 16, 6, pal::Outline);
    FillEllipse(s, ox + 28, oy + 34, 15, 5, pal::White);
    FillEllipse(s, ox + 28, oy + 36, 9, 2, pal::Ice);
    // The blanket's top, in perspective: a white turned-down sheet from row
    // 41, then deep blue with yellow stars, widening towards the foot.
    FillPolygon(s, {at(11, 40), at(56, 40), at(64, 68), at(3, 68)}, pal::Outline);
    FillPolygon(s, {at(12, 41), at(55, 41), at(63, 67), at(4, 67)}, pal::Blue);
    FillPolygon(s, {at(12, 41), at(55, 41), at(56, 45), at(11, 45)}, pal::White);
    DrawLine(s, ox + 12, oy + 45, ox + 56, oy + 45, pal::Ice);
    // Folds running to the foot, lit on the left.
    DrawLine(s, ox + 22, oy + 48, ox + 19, oy + 65, pal::SkyBlue);
    DrawLine(s, ox + 42, oy + 48, ox + 45, oy + 65, pal::Indigo);
    const int stars[][2] = {{16, 50}, {27, 48}, {47, 49}, {12, 61}, {24, 60}, {45, 62}, {55, 57}, {35, 64}};
    for (const auto& st : stars) {
        const int x = ox + st[0], y = oy + st[1];
        s.Set(x, y, pal::Yellow);
        s.Set(x - 1, y, pal::Yellow);
        s.Set(x + 1, y, pal::Yellow);
        s.Set(x, y - 1, pal::Yellow);
        s.Set(x, y + 1, pal::Yellow);
    }
    // The blanket hangs over the foot end, with a scalloped hem.
    Box(s, ox + 3, oy + 67, 62, 6, pal::Indigo);
    for (int x = ox + 5; x < ox + 64; x += 4) FillCircle(s, x + 1, oy + 72, 1, pal::Indigo);
    // Footboard in front, low, on short legs standing on the floor.
    Box(s, ox + 4, oy + 73, 60, 9, pal::Brown);
    FillRect(s, ox + 5, oy + 74, 58, 2, pal::Tan);
    post(1, 64, kPictureH);
    post(62, 64, kPictureH);
}

void Picture(Bitmap& s, const SheetRect& place, void (*paint)(Bitmap&, int, int)) {
    FillRect(s, place.X, place.Y, place.W, place.H, pal::Key);
    paint(s, place.X, place.Y);
}

// A fixture painted at twice its size, shrunk to half and stood on the
// picture's floor line, centred: in scale with the 35-pixel hero. Each 2 x 2
// block keeps the outline where it borders the key, so the ring survives.
void HalfSizePicture(Bitmap& s, const SheetRect& place, void (*paint)(Bitmap&, int, int)) {
    Bitmap big(place.W, place.H, pal::Key);
    paint(big, 0, 0);
    FillRect(s, place.X, place.Y, place.W, place.H, pal::Key);
    const int left = place.X + place.W / 4, top = place.Y + place.H / 2;
    for (int y = 0; y < place.H / 2; ++y)
        for (int x = 0; x < place.W / 2; ++x) {
            bool key = false, outline = false;
            Colour colour = pal::Key;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Colour c = big.At(2 * x + dx, 2 * y + dy);
                    if (c == pal::Key) key = true;
                    else if (c == pal::Outline) outline = true;
                    else if (colour == pal::Key) colour = c;
                }
            if (outline && (key || colour == pal::Key)) colour = pal::Outline;
            s.Set(left + x, top + y, colour);
        }
}

}  // namespace

void PaintSideRoomPictures(Bitmap& sprites) {
    HalfSizePicture(sprites, spritesheet::kToilet, PaintToilet);
    HalfSizePicture(sprites, spritesheet::kCleaningKit, PaintCleaningKit);
    Picture(sprites, spritesheet::kBed, PaintBed);
}
