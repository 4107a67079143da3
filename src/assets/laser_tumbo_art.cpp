// Laser Tumbo's cells (row 13): two kinds of invader in two frames each, the
// turret and its laser. The invaders keep to 15 x 15 pixels.

#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

using namespace cells::laser_tumbo;

}  // namespace

void PaintLaserTumboArt(Bitmap& s) {
    const PixelPalette green = {{'k', pal::Outline}, {'G', pal::Green},  {'g', pal::LightGreen},
                                {'D', pal::Olive},   {'w', pal::White},  {'n', pal::NearBlack},
                                {'r', pal::Pink},      {'W', pal::SteelGrey}};
    // Row A and C: a frog-like invader on two legs; the frames move the legs.
    const PixelRows frogTop = {
        "...kkk...kkk...",  //
        "..kgwwk.kgwwk..",  //
        "..kGwnkkkGwnk..",  //
        ".kgGGGGGGGGGGk.",  //
        "kgGGGGGGGGGGGDk",  //
        "kGGkrrrrrrrkGDk",  //
        "kGGGkkkkkkkGGDk",  //
        "kGGGGGGGGGGGGDk",  //
        ".kGGGGGGGGGGDk.",  //
        "..kGGDDDDDGDk..",  //
    };
    PaintPixelCell(s, kFrog,
         JoinRows(frogTop, {"..kGDk...kGDk..", ".kGDk.....kGDk.", ".kGk.......kGk.",
                        "kGGk.......kGGk", "kkkk.......kkkk"}),
         green);
    PaintPixelCell(s, kFrog.Right(1),
         JoinRows(frogTop, {"..kGDk...kGDk..", "..kGDk...kGDk..", "..kGk.....kGk..",
                        ".kGGk.....kGGk.", ".kkkk.....kkkk."}),
         green);
    // Row B: a broader invader with feelers; the frames raise its claws.
    const PixelRows crabTop = {
        "..k.........k..",  //
        "...k.......k...",  //
        "...kkkkkkkkk...",  //
        "..kgGGGGGGGGk..",  //
        ".kgGwnGGGwnGGk.",  //
        "kgGGwnGGGwnGGDk",  //
        "kGGGGGGGGGGGGDk",  //
        "kGGGGkkkkkGGGDk",  //
        "kGkGGGGGGGGGkDk",  //
    };
    PaintPixelCell(s, kCrab,
         JoinRows(crabTop, {"kGkkGGGGGGGkkDk", "kGk.kGk.kGk.kGk", "kk..kGk.kGk..kk",
                        "....kGk.kGk....", "....kkk.kkk...."}),
         green);
    PaintPixelCell(s, kCrab.Right(1),
         JoinRows(crabTop, {"kGkkGGGGGGGkkDk", ".kk.kGk.kGk.kk.", "...kGk...kGk...",
                        "..kGk.....kGk..", "..kkk.....kkk.."}),
         green);
    // The turret, 15 x 8, outlined all round: a cannon's steel barrel with
    // a wide muzzle standing up from a green gun house, on a track of
    // wheels, so it reads as a gun and not as a hill.
    PaintPixelCell(s, kTurret,
         {
             ".....kkkkk.....",  //
             ".....kWwWk.....",  //
             "......kWk......",  //
             "...kkkkWkkkk...",  //
             "..kgGGGWGGGDk..",  //
             "kkkkkkkkkkkkkkk",  //
             "kWnWnWnWnWnWnWk",  //
             ".kkkkkkkkkkkkk.",  //
         },
         green);
    // The laser: a short green dash, 3 x 5.
    PaintPixelCell(s, kLaser, {"gwg", "gwg", "GgG", "GgG", "GGG"}, green);
}
