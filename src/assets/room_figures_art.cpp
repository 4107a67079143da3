// The figures of the bar, the side rooms and the museum on the sprite sheet:
// the barman, the drink bubble, the hero sweating with his eyes shut and
// asleep in bed, the sweat drop and the museum guide.
#include <string>
#include <vector>

#include "assets/painters.h"
#include "assets/room_figures.h"
#include "base/sheet_layout.h"

namespace {

void PaintCell(Bitmap& sprites, int col, int row, int dx, int dy, const std::vector<std::string>& rows) {
    PrepareCell(sprites, col, row);
    DrawPixelMap(sprites, spritesheet::CellX(col) + dx, spritesheet::CellY(row) + dy, rows, RoomsPalette());
}

// The barman, turned to the left: slick black hair, a bushy moustache over a
// wide grin, a red waistcoat with a bow tie, a white cloth over his arm. He
// works behind the counter: the lower rows of his cells are the counter's
// top (PaintBarmanCell), so only his head and chest show.
const std::vector<std::string> kBarmanLeft = {
    "...........kkkkkkk..........",
    ".........kknnnnnnnkk........",
    "........knnnnnnnnnnnk.......",
    ".......knnnnnnnnnnnnnk......",
    ".......knnsssssnnnnnnk......",
    "......knsssssssssnnnnk......",
    "......ksskksssssssnnnk......",
    "......kssknsssssssSnnk......",
    ".....kssssssssssssSSk.......",
    "...kkSsssssssssssSsSk.......",
    "..kSssssssssssssssssk.......",
    "...knnnnnnnsssssssSk........",
    "...knnnnnnnnssssssSk........",
    "....kwwwwwwkssssssk.........",
    "....kRwwwwRksssssk..........",
    ".....kkkkkksssskk...........",
    "........kkwwnnwwkk..........",
    ".....kkkrwwnnnnwwrkkk.......",
    "....krrrrrwwnnwwrrrrrk......",
    "...krrprrrrwwwwrrrrrrrk.....",
    "...krprrrrrrwwrrrrrrrrk.....",
    "..krrprrrrrkwwkrrrrrrrrk....",
    "..krprrrrrrkwwkrrrrRrrrk....",
    "..krprkrrrrkwwkrrrrkRrrk....",
    "..krrrkrrrrrwwrrrrrkRrrk....",
    "..krrrkrrrrkyykrrrrkRrrk....",
    "..krrrkrrrrrwwrrrrrkRrrk....",
    "..krrkwwwwrrwwrrrrrkRrrk....",
    "..kssswwwwwkyykrrrrkrrrk....",
    "..kssswiwiwwwwrrrrrkssSk....",
    "...kkkwwwwwwwwrrrrrkssSk....",
    ".....kwwiwwkwwrrrrrrkkk.....",
    ".....kkwwwkkyykrrrrrrk......",
    "......kkkkrrwwrrrrrrrk......",
    "......krrrrrwwrrrrrrrk......",
    "......kddddddddddddddk......",
    "......kdzdzdzyydzdzdzk......",
    "......kddddddddddddddk......",
    "......kRRRRRRRRRRRRRRk......",
};

// A round thought bubble with a happy, full face: shut smiling eyes, rosy
// cheeks and a broad smile; little puffs trail down to the barman's head.
const std::vector<std::string> kBubble = {
    "...........kkkkkkkkk...........",
    "........kkkwwwwwwwwwkkk........",
    "......kkwwwwwwwwwwwwwwwkk......",
    ".....kwwwwwwwwwwwwwwwwwwwk.....",
    "....kwwwwwwwkkkkkkkwwwwwwwk....",
    "...kwwwwwkkkyyyyyyykkkwwwwwk...",
    "...kwwwwkyyyyyyyyyyyyykwwwwk...",
    "..kwwwwkyyyyyyyyyyyyyyykwwwwk..",
    "..kwwwkyyykkyyyyyykkyyyykwwwk..",
    "..kwwwkyykyykyyyykyykyyykwwwk..",
    ".kwwwkyyyyyyyyyyyyyyyyyyykwwwk.",
    ".kwwwkyxxyyyyyyyyyyyyxxyykwwwk.",
    ".kwwwkyxxyykyyyyyykyyxxyykwwwk.",
    ".kwwwkyyyyyykkkkkkyyyyyyykwwwk.",
    ".kwwwkyyyyyykRRRRkyyyyyyykwwwk.",
    "..kwwwkyyyyyykkkkyyyyyyykwwwk..",
    "..kwwwkyyyyyyyyyyyyyyyyykwwwk..",
    "..kwwwwkyyyyyyyyyyyyyyykwwwwk..",
    "...kwwwwkkyyyyyyyyyyykkwwwwk...",
    "...kwwwwwwkkkkkkkkkkkwwwwwwk...",
    "....kwwwwwwwwwwwwwwwwwwwwwk....",
    ".....kkwwwwwwwwwwwwwwwwwkk.....",
    ".......kkkwwwwwwwwwwwkkk.......",
    "..........kkkkkkkkkkk..........",
    "...........kkkk................",
    "..........kwwwwk...............",
    "..........kwwwwk...............",
    "...........kkkk................",
    "..............kkk..............",
    ".............kwwwk.............",
    "..............kkk..............",
};

// The hero face on, eyes shut: built like the corridor's view from behind
// (same cap, shoulders, arms and trainers), with his face under the cap's
// peak and the jacket open over a white shirt and a red tie.
const std::vector<std::string> kHeroEyesShut = {
    "..................kkk..................",
    "...............kkkrprkkk...............",
    "..............kppppppprrk..............",
    ".............krrrrrrrrrrrk.............",
    "............krrrrrrrrrrrrrk............",
    "............krrrrrrrrrrrrrk............",
    "...........kRRRRRRRRRRRRRRRk...........",
    ".............kEsssssssssEk.............",
    ".............kEsssssssssEk.............",
    "............kSsskkssskkssSk............",
    "............kSsssssSsssssSk............",
    ".............kspssssssspsk.............",
    "..............ksssRRRsssk..............",
    ".............kbbwkssskwbbk.............",
    "............kbbbBwwrwgBbbbk............",
    "...........kbbccBwwrwgBbbbBk...........",
    "..........kbbbccBwwrwgBbbBBBk..........",
    "..........kbbbccBwwrwgBbbBBBk..........",
    "..........kbbbccBwwrwgBbbBBBk..........",
    "..........kbbbccBwwwwgBbbBBBk..........",
    "..........kbbbccBwwwwgBbbBBBk..........",
    "..........kbbbccBwwwwgBbbBBBk..........",
    ".........ksssbccBwwwwgBbbbsssk.........",
    "........ksssssbbBwwwwgBbbsssssk........",
    "........ksssssBBBBBBBBBBBsssssk........",
    "........ksssssBBBBBBBBBBBsssssk........",
    ".........kssskuuuuukuuuuuksssk.........",
    "..........kkkkuuuuukuuuuukkkk..........",
    ".............kuuuuukuuuuuk.............",
    ".............kuuuuukuuuuuk.............",
    "...........kkuuuuuukuuuuuukk...........",
    "..........kwwwwwwwukuwwwwwwwk..........",
    "..........kwwwwwwwk.kwwwwwwwk..........",
    "..........kwwwwwwwk.kwwwwwwwk..........",
    "..........kgggggggk.kgggggggk..........",
    "...........kkkkkkk...kkkkkkk...........",
};

// The hero asleep on his pillow, cap still on, with a few Zs rising. Only
// the head shows: the blanket of the bed covers the cell from row 23 on.
const std::vector<std::string> kHeroAsleep = {
    "..................................",
    "..................................",
    ".........................wwwww....",
    ".........................kkkwk....",
    "..........................wkk.....",
    ".........................wkk......",
    ".....kkkkkkkk............wwwww....",
    "....krrrrrrrrk...........kkkkk....",
    "...krpprrrrrrrk.....wwww..........",
    "..krprrrrrrrrrrk....kkwk..........",
    "..kkkkkkkkkkkkkkkk..wwkk..........",
    "...kEEsssssssEEk....wwww..........",
    "...kssssssssssssk...kkkk..........",
    "...kskkkssskkksk..................",
    "..kSssssssssssssk.................",
    "..kSsxxssSsssxxsk.................",
    "...kssssssSsssssk.................",
    "....ksssskkssssk..................",
    ".....kkSSSSSSkk...................",
    "....kbbbwwwbbbbk..................",
    "...kbbbbbwbbbbbbk.................",
    "..kbbbbbbbbbbbbbbbk...............",
    "..kbbbbbbbbbbbbbbbbbk.............",
    "..kBBBBBBBBBBBBBBBBBBk............",
    "...kkkkkkkkkkkkkkkkkk.............",
};

// A sweat drop, light catching its upper side.
const std::vector<std::string> kDrop = {
    "..k..",
    "..k..",
    ".kck.",
    ".kck.",
    "kcwck",
    "kwccb",
    "kccbk",
    "kcbbk",
    ".kkk.",
};

// The museum guide: a big round pale-yellow head with a topknot, a red
// shirt, one arm raised to point at the card. Mouth shut or open.
std::vector<std::string> Guide(bool talking) {
    std::vector<std::string> rows = {
        "..............kkk...........",
        ".............knnnk..........",
        ".............knnnk..........",
        "..............kkk...........",
        "..........kkkkkkkkkk........",
        "........kkyyyyyyyyyykk......",
        ".......kyyyiyyyyyyyyyyk.....",
        "......kyyyiyyyyyyyyyyyyk....",
        ".....kyyyiyyyyyyyyyyyyyyk...",
        ".....kyyyyyykkyyyykkyyyyk...",
        "....kyyyyyyykkyyyykkyyyyyk..",
        "....kyyyyyyyyyyyyyyyyyyyyk..",
        "....kyyxxyyyyyyyyyyyyxxyyk..",
        "....kyyxxyyyyyyyyyyyyxxyyk..",
        "....kyyyyyyyMMMMMMMyyyyyyk..",
        ".....kyyyyyyyMMMMMyyyyyyk...",
        ".....kyyyyyyyyyyyyyyyyyyk...",
        "......kyyyyyyyyyyyyyyyyk....",
        "..kk...kkyyyyyyyyyyyykk.....",
        ".kssk....kkkkyyyykkkk.......",
        ".kssk...kkrrrrrrrrrrrkk.....",
        "..ksk..krrrrprrrrrrrrrrk....",
        "..krrkkrrrrrprrrrrrrrrrrk...",
        "...krrrrrrrrrrrrrrrrRrrrrk..",
        "....kkrrrrrrrrrrrrrrRrkrrk..",
        "......krrrrrrrrrrrrrRrkrrk..",
        "......krrrrrrrrrrrrrRrkrrk..",
        "......krrrrrrrrrrrrrrrkssk..",
        "......kBBBBBBBBBBBBBBBkssk..",
        "......kBBBBBBkkBBBBBBBkkk...",
        "......kBBBBBk..kBBBBBBk.....",
        "......kBBBBBk..kBBBBBBk.....",
        "......kBBBBBk..kBBBBBBk.....",
        "......kBBBBBk..kBBBBBBk.....",
        ".....knnnnnnk..knnnnnnnk....",
        ".....knnnnnnk..knnnnnnnk....",
        ".....kkkkkkkk..kkkkkkkkk....",
    };
    // Shut: a plain smiling line; open: a dark mouth with a tongue.
    const char* mouth0 = talking ? "....kyyyyyyykRRRRRkyyyyyyk.." : "....kyyyyyyyykkkkkyyyyyyyk..";
    const char* mouth1 = talking ? ".....kyyyyyyykpppkyyyyyyk..." : ".....kyyyyyyyyyyyyyyyyyyk...";
    rows[14] = mouth0;
    rows[15] = mouth1;
    return rows;
}

// The barman's cell: his figure, then the counter top over its lower rows,
// the rows that lie at y 578 and below when he walks at Y 557.
void PaintBarmanCell(Bitmap& sprites, int col, int dx, const std::vector<std::string>& rows) {
    PaintCell(sprites, col, 0, dx, 0, rows);
    const int covered = kBarCounterTop - kBarmanY;
    PaintBarCounterTop(sprites, spritesheet::CellX(col), spritesheet::CellY(0) + covered, spritesheet::kCellSize, 0,
                       spritesheet::kCellSize - covered);
}

}  // namespace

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

void PaintRoomFigures(Bitmap& sprites) {
    PaintBarmanCell(sprites, 6, 6, kBarmanLeft);
    PaintBarmanCell(sprites, 7, 5, MirrorRows(kBarmanLeft));
    PaintCell(sprites, 8, 0, 4, 0, kBubble);
    PaintCell(sprites, 9, 0, 0, 3, kHeroEyesShut);
    PaintCell(sprites, 10, 0, 1, 12, kDrop);
    PaintCell(sprites, 11, 0, 2, 0, kHeroAsleep);
    PaintCell(sprites, 4, 4, 5, 1, Guide(false));
    PaintCell(sprites, 5, 4, 5, 1, Guide(true));
}
