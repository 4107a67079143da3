// The figures several subgames share: the little man in the red hat (row 10)
// who plays 99 Red Balloons, Eggie Chuck and Jay Walk, and the two girls
// (row 11) who wait for him; and the painting tools of every subgame's art.

#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

// The little man: red hat, blue coat, white trousers.
const PixelPalette kManPalette = {
    {'k', pal::Outline}, {'n', pal::NearBlack}, {'R', pal::Red},     {'r', pal::Pink},
    {'s', pal::Skin},    {'S', pal::Tan},       {'b', pal::Blue},    {'B', pal::Indigo},
    {'c', pal::SkyBlue}, {'w', pal::White},     {'W', pal::SteelGrey}, {'h', pal::Brown},
};

// Head and coat of the man walking left; the legs follow.
const PixelRows kManLeftTop = {
    "...kkkk..",  //
    "..krrRRk.",  //
    "..kRRRRk.",  //
    "kkkkkkkkk",  //
    ".knsshhk.",  //
    "ksssshhk.",  //
    ".kSsshk..",  //
    "..kkkk...",  //
    ".kbcbbBk.",  //
    "kbcbbbBk.",  //
    "kbcbbbBBk",  //
    "ksbbbbBBk",  //
    "kkbbbbBk.",  //
    ".kBBBBBk.",  //
};
const PixelRows kLegsApart = {
    ".kwwwWk..",  //
    ".kwwkWWk.",  //
    "kwwk.kWk.",  //
    "kwk..kWWk",  //
    "kwk...kWk",  //
    "nnnk..knn",  //
    "kkk....kk",  //
};
const PixelRows kLegsTogether = {
    ".kwwwWk..",  //
    "..kwwWk..",  //
    "..kwWWk..",  //
    "..kwWk...",  //
    "..kwWk...",  //
    ".nnnnk...",  //
    ".kkkkk...",  //
};

// Seen from behind, climbing: one hand up at the hat, the other down.
const PixelRows kManBack = {
    "...kkkk..",  //
    ".kkRRRRk.",  //
    "kskRRRRRk",  //
    "kbkkkkkkk",  //
    "kbkhhhhk.",  //
    "kbbkhhk..",  //
    "kbbbkkbk.",  //
    ".kbbbbbBk",  //
    ".kbbbbbBk",  //
    ".kbbbbBBk",  //
    ".kbbbbBBk",  //
    ".kbbbbBsk",  //
    ".kbbbbBkk",  //
    ".kBBBBBk.",  //
    ".kwwwWWk.",  //
    ".kwwkWWk.",  //
    ".kwk.kWk.",  //
    ".kwk.kWk.",  //
    ".kwk.kWk.",  //
    ".knk.knk.",  //
    ".kkk.kkk.",  //
};

// Facing front, walking down: two eyes, the coat buttoned in the middle.
const PixelRows kManFrontTop = {
    "..kkkkk..",  //
    ".krrRRRk.",  //
    ".kRRRRRk.",  //
    "kkkkkkkkk",  //
    ".ksssssk.",  //
    ".ksnsnsk.",  //
    ".kssSssk.",  //
    "..kkkkk..",  //
    ".kbbnbbk.",  //
    "kbcbbbBBk",  //
    "kbcbnbBBk",  //
    "kbcbbbBBk",  //
    "ksbbnbBsk",  //
    ".kBBBBBk.",  //
};
const PixelRows kFrontLegsA = {
    ".kwwwWWk.",  //
    ".kwwkWWk.",  //
    ".kwk.kWk.",  //
    ".kwk.kWk.",  //
    ".knk.kWk.",  //
    ".kkk.knk.",  //
    ".....kkk.",  //
};

// The girl: blonde hair, a red dress; her face (f) is skin or, in the
// second cell, a pink blush while she waits for the man.
PixelRows GirlRows(char face) {
    PixelRows r = {
        "..kkkkk..",  //
        ".kyyyyyk.",  //
        "kyyYyyyYk",  //
        "kyfffffyk",  //
        "kyfnfnfyk",  //
        "kyfffffyk",  //
        "kyyfpfyyk",  //
        "kyykkkyyk",  //
        "kYkRRRkYk",  //
        ".kRrRRRk.",  //
        "kakrRRRka",  //
        "kakRRRRka",  //
        ".kRRRRRRk",  //
        "kRRrRRRRk",  //
        "kRRRRRRRk",  //
        "kkkkkkkkk",  //
        "..kakak..",  //
        "..kakak..",  //
        "..kakak..",  //
        ".knnknnk.",  //
        ".kkk.kkk.",  //
    };
    for (std::string& row : r)
        for (char& c : row)
            if (c == 'f') c = face;
    return r;
}
const PixelPalette kGirlPalette = {
    {'k', pal::Outline}, {'n', pal::NearBlack}, {'y', pal::Yellow}, {'Y', pal::Ochre},
    {'s', pal::Skin},    {'a', pal::Skin},      {'p', pal::Pink},   {'q', pal::Rose},
    {'R', pal::Red},
    {'r', pal::Pink},
};

}  // namespace

PixelRows JoinRows(const PixelRows& a, const PixelRows& b) {
    PixelRows out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

void PaintPixelCell(Bitmap& s, GridCell cell, const PixelRows& rows, const PixelPalette& p) {
    PrepareCell(s, cell);
    DrawPixelMap(s, spritesheet::CellX(cell), spritesheet::CellY(cell), rows, p);
}

void RingCell(Bitmap& s, GridCell cell, int w, int h) {
    OutlineFigure(s, spritesheet::CellX(cell), spritesheet::CellY(cell), w, h);
}

void PlacePicture(Bitmap& sprites, const Bitmap& pic, const SheetRect& place) {
    CopyRect(pic, 0, 0, place.W, place.H, sprites, place.X, place.Y);
}

// A white-framed box with a dark inside, drawn around the window rectangle
// (x0, y0)-(x1, y1), both corners included.
void FramedBox(Bitmap& b, int x0, int y0, int x1, int y1, Colour inside) {
    const int x = x0 - screen::kPlayWindow.X, y = y0 - screen::kPlayWindow.Y, w = x1 - x0 + 1, h = y1 - y0 + 1;
    FillRect(b, x, y, w, h, pal::White);
    FillRect(b, x + 1, y + 1, w - 2, h - 2, inside);
    // A grey inner rim on the top and left gives the frame some depth.
    FillRect(b, x + 1, y + 1, w - 2, 1, pal::DimGrey);
    FillRect(b, x + 1, y + 1, 1, h - 2, pal::DimGrey);
}

// A small fixed noise for textures, the same on every start.
unsigned ArtNoise(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

void PaintSubgameFigures(Bitmap& s) {
    using namespace cells::little_man;
    const PixelRows walkA = JoinRows(kManLeftTop, kLegsApart);
    const PixelRows walkB = JoinRows(kManLeftTop, kLegsTogether);
    PaintPixelCell(s, kLeft, walkA, kManPalette);
    PaintPixelCell(s, kLeft.Right(1), walkB, kManPalette);
    PaintPixelCell(s, kRight, MirrorRows(walkA), kManPalette);
    PaintPixelCell(s, kRight.Right(1), MirrorRows(walkB), kManPalette);
    PaintPixelCell(s, kBack, kManBack, kManPalette);
    PaintPixelCell(s, kBack.Right(1), MirrorRows(kManBack), kManPalette);
    const PixelRows frontA = JoinRows(kManFrontTop, kFrontLegsA);
    PaintPixelCell(s, kFront, frontA, kManPalette);
    PaintPixelCell(s, kFront.Right(1), MirrorRows(frontA), kManPalette);
    PaintPixelCell(s, kGirl, GirlRows('s'), kGirlPalette);
    PaintPixelCell(s, kGirl.Right(1), GirlRows('q'), kGirlPalette);
    for (int n = 0; n < 8; ++n) RingCell(s, kLeft.Right(n), 9, 21);
}
