// The sprite cells of 99 Red Balloons, Eggie Chuck, Jay Walk and Laser
// Tumbo: the little man, the girls, bow, arrow, balloons, ladder and egg,
// the birds, the cars and lorry, and the invaders with their turret and
// laser. The walkers fill the top-left 9 x 21 pixels of their cells, the
// vehicles 26 x 16, the invaders 15 x 15, as the games' collision boxes
// assume.
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/sheets.h"
#include "assets/subgame_art_2_parts.h"

namespace {

using Rows = std::vector<std::string>;

void Cell(Bitmap& s, int col, int row, const Rows& rows, const PixelPalette& p) {
    PrepareCell(s, col, row);
    DrawPixelMap(s, 40 * col, 40 * row, rows, p);
}

// The little man: red hat, blue coat, white trousers.
const PixelPalette kManPalette = {
    {'k', pal::Outline}, {'n', pal::NearBlack}, {'R', pal::Red},     {'r', pal::Pink},
    {'s', pal::Skin},    {'S', pal::Tan},       {'b', pal::Blue},    {'B', pal::Indigo},
    {'c', pal::SkyBlue}, {'w', pal::White},     {'W', pal::SteelGrey}, {'h', pal::Brown},
};

// Head and coat of the man walking left; the legs follow.
const Rows kManLeftTop = {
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
const Rows kLegsApart = {
    ".kwwwWk..",  //
    ".kwwkWWk.",  //
    "kwwk.kWk.",  //
    "kwk..kWWk",  //
    "kwk...kWk",  //
    "nnnk..knn",  //
    "kkk....kk",  //
};
const Rows kLegsTogether = {
    ".kwwwWk..",  //
    "..kwwWk..",  //
    "..kwWWk..",  //
    "..kwWk...",  //
    "..kwWk...",  //
    ".nnnnk...",  //
    ".kkkkk...",  //
};

// Seen from behind, climbing: one hand up at the hat, the other down.
const Rows kManBack = {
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
const Rows kManFrontTop = {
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
const Rows kFrontLegsA = {
    ".kwwwWWk.",  //
    ".kwwkWWk.",  //
    ".kwk.kWk.",  //
    ".kwk.kWk.",  //
    ".knk.kWk.",  //
    ".kkk.knk.",  //
    ".....kkk.",  //
};

Rows Join(const Rows& a, const Rows& b) {
    Rows out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The girl: blonde hair, a red dress; her face (f) is skin or, in the
// second cell, a pink blush while she waits for the man.
Rows GirlRows(char face) {
    Rows r = {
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

void PaintLittleManCells(Bitmap& s) {
    const Rows walkA = Join(kManLeftTop, kLegsApart);
    const Rows walkB = Join(kManLeftTop, kLegsTogether);
    Cell(s, 0, 10, walkA, kManPalette);
    Cell(s, 1, 10, walkB, kManPalette);
    Cell(s, 2, 10, MirrorRows(walkA), kManPalette);
    Cell(s, 3, 10, MirrorRows(walkB), kManPalette);
    Cell(s, 4, 10, kManBack, kManPalette);
    Cell(s, 5, 10, MirrorRows(kManBack), kManPalette);
    const Rows frontA = Join(kManFrontTop, kFrontLegsA);
    Cell(s, 6, 10, frontA, kManPalette);
    Cell(s, 7, 10, MirrorRows(frontA), kManPalette);
}

void PaintBalloonGameCells(Bitmap& s) {
    Cell(s, 0, 11, GirlRows('s'), kGirlPalette);
    Cell(s, 1, 11, GirlRows('q'), kGirlPalette);

    // An upright bow bulging to the left, its string on the right; the
    // arrow, ten pixels below the bow's top, crosses it at the grip.
    const PixelPalette wood = {{'k', pal::Outline}, {'e', pal::Brown},  {'E', pal::Tan},
                               {'n', pal::NearBlack}, {'w', pal::Ice}, {'g', pal::DarkBrown}};
    Cell(s, 2, 11,
         {
             "......kkk.",  //
             ".....kEek.",  //
             "....kEek.w",  //
             "....kek..w",  //
             "...kEek..w",  //
             "...kek...w",  //
             "..kEek...w",  //
             "..kek....w",  //
             "..kek....w",  //
             ".kEek....w",  //
             ".kek.....w",  //
             "kggk.....w",  //
             "kggk.....w",  //
             "kggk.....w",  //
             "kggk.....w",  //
             "kggk.....w",  //
             ".kek.....w",  //
             ".kEek....w",  //
             "..kek....w",  //
             "..kek....w",  //
             "..kEek...w",  //
             "...kek...w",  //
             "...kEek..w",  //
             "....kek..w",  //
             "....kEek.w",  //
             ".....kEek.",  //
             "......kkk.",  //
         },
         wood);

    // The arrow flies to the left: a steel head, a light shaft, red feathers.
    Cell(s, 3, 11,
         {
             "............",  //
             "..k.....rr..",  //
             ".kgk.....rr.",  //
             "kgWgEEEEEEEE",  //
             ".kgk.....rr.",  //
             "..k.....rr..",  //
             "............",  //
         },
         {{'k', pal::Outline}, {'g', pal::SteelGrey}, {'W', pal::White}, {'E', pal::Tan},
          {'r', pal::PureRed}});

    // The balloon on its string; the two cells differ in the string's wiggle.
    const Rows balloonTop = {
        "..kkkkk..",  //
        ".kRRRRRk.",  //
        "kRwwRRRRk",  //
        "kRwRRRRRk",  //
        "kRRRRRRdk",  //
        "kRRRRRRdk",  //
        "kRRRRRddk",  //
        ".kRRRddk.",  //
        "..kRddk..",  //
        "...kkk...",  //
        "...kdk...",  //
    };
    const PixelPalette balloonPalette = {
        {'k', pal::Outline}, {'R', pal::PureRed}, {'d', pal::Red}, {'w', pal::Pink},
        {'s', pal::Ice}};
    Cell(s, 4, 11,
         Join(balloonTop, {"....s....", ".....s...", ".....s...", "....s....", "...s.....",
                           "...s.....", "....s....", ".....s...", ".....s...", "....s...."}),
         balloonPalette);
    Cell(s, 5, 11,
         Join(balloonTop, {"....s....", "...s.....", "...s.....", "....s....", ".....s...",
                           ".....s...", "....s....", "...s.....", "...s.....", "....s...."}),
         balloonPalette);

    // The ladder: two blue rails 11 pixels apart over the whole cell, a rung
    // every six rows.
    PrepareCell(s, 6, 11);
    for (int y = 0; y < 39; ++y) {
        const bool rung = y % 6 == 2;
        const bool rungEdge = y % 6 == 1 || y % 6 == 3;
        for (int x = 0; x < 11; ++x) {
            Colour c = pal::Key;
            if (x == 0 || x == 10 || x == 2 || x == 8) c = pal::Outline;
            if (x == 1 || x == 9) c = pal::Blue;
            if (x > 2 && x < 8) c = rung ? pal::SkyBlue : rungEdge ? pal::Outline : pal::Key;
            if ((x == 2 || x == 8) && rung) c = pal::SkyBlue;
            if (c != pal::Key) s.Set(40 * 6 + x, 40 * 11 + y, c);
        }
    }

    // A small speckled egg, 9 x 9.
    Cell(s, 7, 11,
         {
             "...kkk...",  //
             "..kwwyk..",  //
             ".kwwyyyk.",  //
             ".kwyyoyk.",  //
             "kwyyyyyYk",  //
             "kyoyyyyYk",  //
             "kyyyyoYYk",  //
             ".kyyYYYk.",  //
             "..kkkkk..",  //
         },
         {{'k', pal::Outline}, {'w', pal::White}, {'y', pal::Yellow}, {'Y', pal::Tan},
          {'o', pal::Orange}});
}

void PaintBirdAndCarCells(Bitmap& s) {
    // A pink bird on long thin legs, walking left; mirrored for right.
    const Rows birdTop = {
        "..kkkk...",  //
        ".kppppk..",  //
        "kpwnpppk.",  //
        "oopppppk.",  //
        "ookppppk.",  //
        "..kkpPk..",  //
        "..kppPkk.",  //
        ".kpppPPpk",  //
        "kppppPPpk",  //
        "kpppppPk.",  //
        ".kppppkk.",  //
        "..kkkkk..",  //
    };
    const Rows birdLegsApart = {
        "...o.o...",  //
        "...o.o...",  //
        "...o..o..",  //
        "..o...o..",  //
        "..o....o.",  //
        "..o....o.",  //
        ".o.....o.",  //
        ".o......o",  //
        "oo.....oo",  //
    };
    const Rows birdLegsTogether = {
        "...o.o...",  //
        "...o.o...",  //
        "...o.o...",  //
        "...o.o...",  //
        "...o.o...",  //
        "...o.o...",  //
        "...o.o...",  //
        "...o.o...",  //
        "..oo.oo..",  //
    };
    const PixelPalette birdPalette = {{'k', pal::Outline}, {'p', pal::Rose},  {'P', pal::Purple},
                                      {'w', pal::White},   {'n', pal::NearBlack}, {'o', pal::Orange}};
    const Rows birdA = Join(birdTop, birdLegsApart);
    const Rows birdB = Join(birdTop, birdLegsTogether);
    Cell(s, 0, 12, birdA, birdPalette);
    Cell(s, 1, 12, birdB, birdPalette);
    Cell(s, 2, 12, MirrorRows(birdA), birdPalette);
    Cell(s, 3, 12, MirrorRows(birdB), birdPalette);

    // A small car facing right, 26 x 16; X is its body colour, x the shade.
    const Rows car = {
        "........kkkkkkkkk.........",  //
        ".......kXXXXXXXXXk........",  //
        "......kXkcckXkcccXk.......",  //
        ".....kXkccckXkccccXk......",  //
        "....kXkcccckXkcccccXk.....",  //
        "..kkkXXXXXXXXXXXXXXXXkkkk.",  //
        ".kXXXXXXXXXXXXXXXXXXXXXXXk",  //
        "kXXXXXXXXXkXXXXXXXXXXXXXyk",  //
        "kXXXXXXXXXkXXXXXXXXXXXXXyk",  //
        "kxxxxxxxxxkxxxxxxxxxxxxxxk",  //
        "kxxxxkkkkxxxxxxxxxkkkkxxxk",  //
        "kkkkknnnnkkkkkkkkknnnnkkkk",  //
        "....nnggnn.......nnggnn...",  //
        "....nggggn.......nggggn...",  //
        "....nnggnn.......nnggnn...",  //
        ".....nnnn.........nnnn....",  //
    };
    auto carPalette = [](Colour body, Colour shade) {
        return PixelPalette{{'k', pal::Outline}, {'X', body},          {'x', shade},
                            {'c', pal::Cyan},    {'y', pal::Yellow},   {'n', pal::NearBlack},
                            {'g', pal::SteelGrey}};
    };
    Cell(s, 4, 12, car, carPalette(pal::LightGreen, pal::Green));
    Cell(s, 5, 12, car, carPalette(pal::PureRed, pal::Red));
    // The middle lane drives left: its pink car and lorry face left.
    Cell(s, 6, 12, MirrorRows(car), carPalette(pal::Rose, pal::Pink));
    Cell(s, 7, 12,
         {
             "....kkkkkk................",  //
             "...kXXXXXk.kkkkkkkkkkkkkkk",  //
             "..kXkcccXkkBBBBBBBBBBBBBBk",  //
             ".kXkccccXkkBbbbbbbbbbbbbBk",  //
             ".kXkccccXkkBbbbbbbbbbbbbBk",  //
             "kXXXXXXXXkkBbbbbbbbbbbbbBk",  //
             "kyXXXXXXXkkBbbbbbbbbbbbbBk",  //
             "kyXXXXXXXkkBbbbbbbbbbbbbBk",  //
             "kXXXXXXXXkkBbbbbbbbbbbbbBk",  //
             "kxxxxxxxxkkBBBBBBBBBBBBBBk",  //
             "kxxkkkkxxkkkkkkkkkkkkkkkkk",  //
             "kkknnnnkkkkkkkknnnnkknnnnk",  //
             "..nnggnn.....nnggnnnnggnn.",  //
             "..nggggn.....nggggnnggggn.",  //
             "..nnggnn.....nnggnnnnggnn.",  //
             "...nnnn.......nnnn..nnnn..",  //
         },
         {{'k', pal::Outline}, {'X', pal::Brown}, {'x', pal::DarkBrown}, {'c', pal::Cyan},
          {'y', pal::Yellow}, {'n', pal::NearBlack}, {'g', pal::SteelGrey}, {'B', pal::Ochre},
          {'b', pal::Tan}});
}

void PaintInvaderCells(Bitmap& s) {
    const PixelPalette green = {{'k', pal::Outline}, {'G', pal::Green},  {'g', pal::LightGreen},
                                {'D', pal::Olive},   {'w', pal::White},  {'n', pal::NearBlack},
                                {'r', pal::PureRed}};
    // Row A and C: a frog-like invader on two legs; the frames move the legs.
    const Rows frogTop = {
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
    Cell(s, 0, 13,
         Join(frogTop, {"..kGDk...kGDk..", ".kGDk.....kGDk.", ".kGk.......kGk.",
                        "kGGk.......kGGk", "kkkk.......kkkk"}),
         green);
    Cell(s, 1, 13,
         Join(frogTop, {"..kGDk...kGDk..", "..kGDk...kGDk..", "..kGk.....kGk..",
                        ".kGGk.....kGGk.", ".kkkk.....kkkk."}),
         green);
    // Row B: a broader invader with feelers; the frames raise its claws.
    const Rows crabTop = {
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
    Cell(s, 2, 13,
         Join(crabTop, {"kGkkGGGGGGGkkDk", "kGk.kGk.kGk.kGk", "kk..kGk.kGk..kk",
                        "....kGk.kGk....", "....kkk.kkk...."}),
         green);
    Cell(s, 3, 13,
         Join(crabTop, {"kGkkGGGGGGGkkDk", ".kk.kGk.kGk.kk.", "...kGk...kGk...",
                        "..kGk.....kGk..", "..kkk.....kkk.."}),
         green);
    // The turret: a green dome, 15 x 8.
    Cell(s, 4, 13,
         {
             "......kkk......",  //
             ".....kgwGk.....",  //
             "....kgGGGDk....",  //
             "..kkgGGGGGDkk..",  //
             ".kgGGGGGGGGGDk.",  //
             "kgGGGGGGGGGGGDk",  //
             "kGGGGGGGGGGGDDk",  //
             "kkkkkkkkkkkkkkk",  //
         },
         green);
    // The laser: a short green dash, 3 x 5.
    Cell(s, 5, 13, {"gwg", "gwg", "GgG", "GgG", "GGG"}, green);
}
