// Artwork of the bar, the side rooms and the museum: hands each part to its
// painter. The museum's sprite tableaux reuse subgame figures, so nothing of
// theirs is painted here.
#include "assets/rooms_art.h"

#include "assets/sheets.h"

const PixelPalette& RoomsPalette() {
    static const PixelPalette palette = {
        {'k', pal::Outline},  {'n', pal::NearBlack}, {'r', pal::Red},       {'R', pal::DeepPurple},
        {'p', pal::Pink},     {'o', pal::Orange},    {'y', pal::Yellow},    {'s', pal::Skin},
        {'S', pal::Tan},      {'b', pal::Blue},      {'B', pal::Indigo},    {'c', pal::SkyBlue},
        {'C', pal::Cyan},     {'w', pal::White},     {'i', pal::Ice},       {'g', pal::SteelGrey},
        {'G', pal::Grey},     {'d', pal::DimGrey},   {'e', pal::Brown},     {'E', pal::DarkBrown},
        {'l', pal::LightGreen}, {'v', pal::Green},   {'m', pal::Purple},    {'u', pal::SeaBlue},
        {'h', pal::Ochre},    {'x', pal::Rose},      {'z', pal::DarkGrey},  {'Y', pal::Key},
    };
    return palette;
}

void PaintRoomsArt(Bitmap& back, Bitmap& sprites) {
    PaintRoomFigures(sprites);
    PaintRoomFurniture(sprites);
    PaintBar(back);
    PaintMuseumPictures(back);
}
