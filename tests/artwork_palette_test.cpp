// One palette for the whole artwork: every pixel of both sheets is one of the
// shared colours or one the game fixes, except inside the museum's pictures
// of old home-computer screens, which keep those machines' own colours.
#include <gtest/gtest.h>

#include <set>

#include "assets/palette.h"
#include "assets/sheets.h"
#include "base/sheet_layout.h"

namespace {

// Built once, on the first call, and then shared, since OffPalette looks up each pixel outside the
// exceptions here. Membership is exact: a shade one step away from a listed colour is a stray.
const std::set<Colour>& PaletteColours() {
    static const std::set<Colour> colours = {
        pal::Black,     pal::NearBlack, pal::DeepPurple, pal::DarkBrown,  pal::Brown,    pal::Orange,
        pal::Tan,       pal::Skin,      pal::Yellow,     pal::LightGreen, pal::Green,    pal::Teal,
        pal::Olive,     pal::DarkOlive, pal::SlateGreen, pal::Indigo,     pal::SeaBlue,  pal::Blue,
        pal::SkyBlue,   pal::Cyan,      pal::Ice,        pal::White,      pal::SteelGrey, pal::Grey,
        pal::DimGrey,   pal::DarkGrey,  pal::Purple,     pal::Red,        pal::Pink,     pal::Rose,
        pal::Khaki,     pal::Ochre,     pal::Key,        pal::Magenta,    pal::Outline,  pal::PureBlue,
        pal::PureRed,   pal::StarGrey,
    };
    return colours;
}

// The right and bottom edges are excluded: a rectangle with X 10 and W 5 covers x 10 to 14.
bool Inside(const SheetRect& r, int x, int y) {
    return x >= r.X && y >= r.Y && x < r.X + r.W && y < r.Y + r.H;
}

struct Stray {
    int x, y;
    Colour c;
};

// Scans row by row, so the strays come out topmost first and the report's short list shows the
// highest ones.
std::vector<Stray> OffPalette(const Bitmap& sheet, std::initializer_list<SheetRect> exceptions) {
    std::vector<Stray> strays;
    for (int y = 0; y < sheet.Height; ++y)
        for (int x = 0; x < sheet.Width; ++x) {
            // One matching rectangle is enough, so exceptions may overlap; an empty list leaves
            // every pixel to be tested.
            bool excepted = false;
            for (const SheetRect& r : exceptions) excepted = excepted || Inside(r, x, y);
            if (!excepted && !PaletteColours().count(sheet.At(x, y))) strays.push_back({x, y, sheet.At(x, y)});
        }
    return strays;
}

}  // namespace

TEST(ArtworkPalette, BothSheetsUseOnlyTheSharedColours) {
    const PaintedSheets& sheets = GetPaintedSheets();
    // Lists at most five strays but counts them all: 12 strays give five located failures and one
    // with the total. These failures don't stop the test, so the second sheet is checked even when
    // the first fails.
    const auto report = [](const char* sheet, const std::vector<Stray>& strays) {
        for (size_t i = 0; i < strays.size() && i < 5; ++i)
            ADD_FAILURE() << sheet << " (" << strays[i].x << ", " << strays[i].y << ") has colour 0x"
                          << std::hex << strays[i].c;
        EXPECT_TRUE(strays.empty()) << strays.size() << " pixels off the palette on the " << sheet;
    };
    // The exceptions are in this sheet's own coordinates, so they can't be reused for the sprite
    // sheet.
    report("background sheet",
           OffPalette(sheets.Back, {backsheet::kOldGameScreenPale, backsheet::kTitleScreenGrey,
                                    backsheet::kTitleScreenBlack, backsheet::kOldGameScreenBlack}));
    report("sprite sheet", OffPalette(sheets.Sprites, {}));
}
