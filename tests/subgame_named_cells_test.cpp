// The subgames' cells as the sheet layout names them: each named cell (and
// each of its frames) is painted, and every cell a subgame shows in play is
// one of them, so a rule and its picture cannot part without a test seeing it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "assets/palette.h"
#include "assets/sheets.h"
#include "base/sheet_layout.h"
#include "state/slots.h"
#include "subgame_fixture.h"

using namespace subgame_fixture;

namespace {

// A run of cells side by side in one sheet row: frame f lies f columns right of First, so an entry
// with First at column 2 and 4 frames covers columns 2 to 5.
struct NamedCell {
    const char* Name;
    GridCell First;
    // Must be at least 1; with 0 both tests' loops would pass over the entry, leaving its cell
    // neither checked for paint nor accepted in play.
    int Frames;
};

// Serves both tests, as the list of cells that must be painted and as the list of cells play may
// show. A subgame that gains a cell or a frame needs it entered here, and runs must not overlap.
// The names appear only in failure messages.
const NamedCell kNamed[] = {
    {"hero watching", cells::kHeroWatching, 2},
    {"turk fork", cells::turk::kFork, 1},
    {"turk turkey", cells::turk::kTurkey, 1},
    {"turk creature", cells::turk::kCreature, 1},
    {"turk shelf left", cells::turk::kShelfLeft, 1},
    {"turk shelf", cells::turk::kShelf, 1},
    {"turk shelf right", cells::turk::kShelfRight, 1},
    {"turk bin", cells::turk::kBin, 1},
    {"star dust ship", cells::star_dust::kShip, 2},
    {"star dust shot", cells::star_dust::kShot, 1},
    {"star dust planet", cells::star_dust::kPlanet, 2},
    {"star dust burst", cells::star_dust::kBurst, 2},
    {"star dust blue burst", cells::star_dust::kBlueBurst, 2},
    {"reflex paddle", cells::reflex::kPaddle, 1},
    {"reflex dumbbell", cells::reflex::kDumbbell, 4},
    {"wild waffers rocket", cells::wild_waffers::kRocket, 2},
    {"wild waffers laser", cells::wild_waffers::kLaser, 1},
    {"wild waffers wafer", cells::wild_waffers::kWafer, 5},
    {"res q diver left", cells::res_q::kDiverLeft, 2},
    {"res q diver right", cells::res_q::kDiverRight, 2},
    {"res q person", cells::res_q::kPerson, 2},
    {"little man left", cells::little_man::kLeft, 2},
    {"little man right", cells::little_man::kRight, 2},
    {"little man back", cells::little_man::kBack, 2},
    {"little man front", cells::little_man::kFront, 2},
    {"girl", cells::little_man::kGirl, 2},
    {"red balloons bow", cells::red_balloons::kBow, 1},
    {"red balloons arrow", cells::red_balloons::kArrow, 1},
    {"red balloons balloon", cells::red_balloons::kBalloon, 2},
    {"eggie chuck ladder", cells::eggie_chuck::kLadder, 1},
    {"eggie chuck egg", cells::eggie_chuck::kEgg, 1},
    {"eggie chuck bird left", cells::eggie_chuck::kBirdLeft, 2},
    {"eggie chuck bird right", cells::eggie_chuck::kBirdRight, 2},
    {"jay walk green car", cells::jay_walk::kGreenCar, 1},
    {"jay walk pink car", cells::jay_walk::kPinkCar, 1},
    {"jay walk rose car", cells::jay_walk::kRoseCar, 1},
    {"jay walk lorry", cells::jay_walk::kLorry, 1},
    {"laser tumbo frog", cells::laser_tumbo::kFrog, 2},
    {"laser tumbo crab", cells::laser_tumbo::kCrab, 2},
    {"laser tumbo turret", cells::laser_tumbo::kTurret, 1},
    {"laser tumbo laser", cells::laser_tumbo::kLaser, 1},
    {"hills ship", cells::hills_are_alive::kShip, 2},
    {"hills laser", cells::hills_are_alive::kLaser, 1},
    {"hills saucer", cells::hills_are_alive::kSaucer, 2},
    {"wipe out paddle", cells::wipe_out::kPaddle, 1},
    {"wipe out ball", cells::wipe_out::kBall, 2},
    {"scout rider left", cells::scout::kRiderLeft, 1},
    {"scout rider right", cells::scout::kRiderRight, 1},
    {"scout pad", cells::scout::kPad, 2},
};

// One pixel that differs from the key colour is enough, so this tells a blank cell from a used one
// but says nothing about the figure's shape or size.
bool Painted(GridCell c) {
    const Bitmap& sheet = GetPaintedSheets().Sprites;
    const SheetRect r = spritesheet::Cell(c.Col, c.Row);
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x)
            if (sheet.At(x, y) != pal::Key) return true;
    return false;
}

TEST(SubgameCells, EveryNamedCellAndFrameIsPaintedAndNoTwoNamesShareACell) {
    // Shared by all entries, so a clash is found between two names as well as within one run.
    std::set<std::pair<int, int>> seen;
    for (const NamedCell& n : kNamed) {
        for (int f = 0; f < n.Frames; ++f) {
            const GridCell c = n.First.Right(f);
            EXPECT_TRUE(Painted(c)) << n.Name << " frame " << f << " at (" << c.Col << ", " << c.Row << ")";
            // insert reports false when the pair is already present: two-frame runs starting at
            // (2, 5) and (3, 5) clash at (3, 5). The message names the later entry in the table,
            // not the one that took the cell first.
            EXPECT_TRUE(seen.insert({c.Col, c.Row}).second) << n.Name << " frame " << f << " is another name's";
        }
    }
}

TEST(SubgameCells, EveryCellASubgameShowsInPlayIsANamedOne) {
    std::set<std::pair<int, int>> named;
    for (const NamedCell& n : kNamed)
        for (int f = 0; f < n.Frames; ++f) named.insert({n.First.Col + f, n.First.Row});
    for (const SubgameRow& row : Subgames()) {
        // Collected per subgame as a set, so a stray cell shown for hundreds of frames is reported
        // once.
        std::set<std::pair<int, int>> unnamed;
        int shown = 0;
        // The callback adds to the counters above by reference. Only the one seed is played, so a
        // cell that this run never reaches goes unchecked.
        PlayWithRandomKeys(row.Scene, {3}, [&](Game& g) {
            for (int slot = kTvHeroSlot; slot < kCaptionSlot; ++slot) {
                const Sprite& s = Slot(g, slot);
                // Hidden sprites and those carrying text are left out, as their Col and Row are
                // not taken as a picture on show.
                if (s.Visible == 0 || !s.Text.empty()) continue;
                ++shown;
                if (!named.count({s.Col, s.Row})) unnamed.insert({s.Col, s.Row});
            }
        });
        // Without this a subgame that showed no sprite at all would pass with an empty set.
        EXPECT_GT(shown, 0) << row.Caption;
        for (const auto& [col, r] : unnamed) ADD_FAILURE() << row.Caption << " shows the unnamed cell (" << col << ", " << r << ")";
    }
}

}  // namespace
