// Jay Walk's artwork: the cars and the lorry (row 12) and the road picture,
// whose lanes lie where the game drives the cars.

#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

using namespace cells::jay_walk;

// Pictures are painted in play-window coordinates on a canvas of the
// window's size: window pixel (x, y) shows canvas pixel (x - screen::kPlayWindow.X,
// y - screen::kPlayWindow.Y).
constexpr int kW = screen::kPlayWindow.W;
constexpr int kH = screen::kPlayWindow.H;
constexpr int kTop = screen::kPlayWindow.Y;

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
    PlacePicture(sprites, b, spritesheet::kRoadPicture);
}

}  // namespace

void PaintJayWalkArt(Bitmap& s) {
    // A small car facing right, 20 x 15; X is its body colour, x the shade.
    // Cars are drawn narrower than their 26-pixel collision box so that a car
    // stays inside the play window at every X its lane gives it (up to 193).
    const PixelRows car = {
        "......kkkkkkkk......",  //
        ".....kXcckXccXk.....",  //
        "....kXccckXcccXk....",  //
        "...kXcccckXccccXk...",  //
        ".kkXXXXXXXXXXXXXXkk.",  //
        "kXXXXXXXXXXXXXXXXXXk",  //
        "kXXXXXXXkXXXXXXXXXyk",  //
        "kXXXXXXXkXXXXXXXXXyk",  //
        "kxxxxxxxkxxxxxxxxxxk",  //
        "kxxkkkkxxxxxxkkkkxxk",  //
        "kkknnnnkkkkkknnnnkkk",  //
        "..nnggnn....nnggnn..",  //
        "..nggggn....nggggn..",  //
        "..nnggnn....nnggnn..",  //
        "...nnnn......nnnn...",  //
    };
    auto carPalette = [](Colour body, Colour shade) {
        return PixelPalette{{'k', pal::Outline}, {'X', body},          {'x', shade},
                            {'c', pal::Cyan},    {'y', pal::Yellow},   {'n', pal::NearBlack},
                            {'g', pal::SteelGrey}};
    };
    PaintPixelCell(s, kGreenCar, car, carPalette(pal::LightGreen, pal::Green));
    PaintPixelCell(s, kPinkCar, car, carPalette(pal::Pink, pal::Red));
    // The middle lane drives left: its pink car and lorry face left.
    PaintPixelCell(s, kRoseCar, MirrorRows(car), carPalette(pal::Rose, pal::Purple));
    PaintPixelCell(s, kLorry,
         {
             "...kkkkk............",  //
             "..kXXXXk.kkkkkkkkkkk",  //
             ".kXcccXkkBBBBBBBBBBk",  //
             "kXccccXkkBbbbbbbbbBk",  //
             "kXccccXkkBbbbbbbbbBk",  //
             "kXXXXXXkkBbbbbbbbbBk",  //
             "kyXXXXXkkBbbbbbbbbBk",  //
             "kyXXXXXkkBbbbbbbbbBk",  //
             "kXXXXXXkkBbbbbbbbbBk",  //
             "kxxxxxxkkBBBBBBBBBBk",  //
             "kkkkkkkkkkkkkkkkkkkk",  //
             ".nnggnn....nnggnn...",  //
             ".nggggn....nggggn...",  //
             ".nnggnn....nnggnn...",  //
             "..nnnn......nnnn....",  //
         },
         {{'k', pal::Outline}, {'X', pal::Brown}, {'x', pal::DarkBrown}, {'c', pal::Cyan},
          {'y', pal::Yellow}, {'n', pal::NearBlack}, {'g', pal::SteelGrey}, {'B', pal::Ochre},
          {'b', pal::Tan}});
    PaintRoadPicture(s);
}
