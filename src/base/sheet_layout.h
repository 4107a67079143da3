// Where everything lies: every region of the two sheets that a painter fills
// or the game copies from, and every fixed rectangle of the 290 x 230 screen.
// The painters, the overlays and the game rules all read their numbers here,
// so a picture and the rule that looks at it cannot drift apart.
#pragma once

#include "base/screen.h"

// A rectangle of a sheet or of the screen: top-left corner and size.
struct SheetRect {
    int X, Y, W, H;
    constexpr int Right() const { return X + W; }   // first column past the rectangle
    constexpr int Bottom() const { return Y + H; }  // first row past the rectangle
    constexpr bool Contains(int x, int y) const {
        return x >= X && x < X + W && y >= Y && y < Y + H;
    }
};

// A cell of the sprite sheet's grid: its column and row.
struct GridCell {
    int Col = 0, Row = 0;
    // The cell n columns to the right: an animation's later frames.
    constexpr GridCell Right(int n) const { return {Col + n, Row}; }
    constexpr bool operator==(const GridCell&) const = default;
};

// A row of equally sized animation frames, frame n at X + Step * n.
struct FrameStrip {
    int X, Y, W, H, Step, Count;
    constexpr SheetRect Frame(int n) const { return {X + Step * n, Y, W, H}; }
};

// The background sheet: hotel, television room, title backdrop, bar, the
// side-room wall and the museum pictures.
namespace backsheet {

constexpr int kWidth = 1305;
constexpr int kHeight = 636;

// The hotel: four floors of 101 rows, the top floor (floor 4) first.
constexpr SheetRect kHotel{0, 0, 700, 404};
constexpr int kFloorHeight = 101;
constexpr int kFloorCount = 4;
// Door k of a floor (k = 0, 1, 2, 4, 5, 6) has its left edge at
// kDoorPitch * k + kDoorLeft; the lift fills the middle section.
constexpr int kDoorPitch = 100;
constexpr int kDoorLeft = 25;
constexpr SheetRect kLiftSection{299, 0, 101, 404};
// The hero's section of a floor is X / kDoorPitch; section 3 is the lift, so
// the door of section k >= 4 is door column k - 1 of the door table.
constexpr int kLiftSectionIndex = 3;

// The views of SetView's areas 1 to 3 (each 290 x 230 on screen).
constexpr SheetRect kTelevisionRoom{0, 405, 290, 231};
constexpr SheetRect kTitleBackdrop{291, 405, 290, 231};
constexpr SheetRect kSideRoomWall{701, 0, 290, 230};
// The part of the title backdrop that scrolls over the whole screen.
constexpr SheetRect kTitleScrollStrip{291, 405, 290, 230};
// The bar, seen through a view that pans over x 582..668.
constexpr SheetRect kBar{582, 405, 377, 231};

// The museum pictures.
constexpr SheetRect kBoxedComputer{992, 0, 192, 99};
constexpr SheetRect kRubberKeyComputer{992, 100, 168, 115};
constexpr SheetRect kOldGameScreenPale{701, 231, 195, 142};
constexpr SheetRect kTitleScreenGrey{898, 231, 202, 144};
constexpr SheetRect kTitleScreenBlack{1100, 231, 202, 144};
constexpr SheetRect kOldGameScreenBlack{1084, 376, 195, 142};
constexpr SheetRect kBoxCover{960, 451, 123, 182};
// A cut of the television room, mostly its black screen: the dark panel of
// the museum pages about the subgames.
constexpr SheetRect kDarkPanel{18, 440, 203, 92};

}  // namespace backsheet

// The sprite sheet: the 40 x 40 cell grid, the font strip, the door and
// lift animations, the side-room pictures, the title logo and the pictures
// shown in the television's play window.
namespace spritesheet {

constexpr int kWidth = 1061;
constexpr int kHeight = 601;
// The pixel whose colour is the colour key.
constexpr int kKeyX = 0, kKeyY = 0;

// The cell grid: cell (col, row) is the 39 x 39 block at (40 col, 40 row);
// its 40th column and row are a separator and are never drawn.
constexpr int kCellPitch = 40;
constexpr int kCellSize = 39;
constexpr int kCellColumns = 12;
constexpr int kCellRows = 15;
constexpr SheetRect kCellGrid{0, 0, kCellPitch * kCellColumns, kCellPitch * kCellRows};
constexpr int CellX(int col) { return kCellPitch * col; }
constexpr int CellY(int row) { return kCellPitch * row; }
constexpr SheetRect Cell(int col, int row) { return {CellX(col), CellY(row), kCellSize, kCellSize}; }
constexpr int CellX(GridCell c) { return CellX(c.Col); }
constexpr int CellY(GridCell c) { return CellY(c.Row); }

// Rows of the cell grid by owner. The hotel's figures share rows 0 to 4
// with the bar, side-room and museum figures, which fill the columns the
// hero and the enemies leave free.
constexpr int kHeroRow = 0;          // columns 0..5: hero walking and from behind
constexpr int kFirstEnemyRow = 1;    // rows 1..4: one corridor enemy per floor
constexpr int kRoomFiguresRow = 0;   // columns 6..11: barman, bubble, sleepy hero, drop
constexpr int kGuideRow = 4;         // columns 4..5: the museum guide
constexpr int kTurkRow = 5;
constexpr int kStarDustRow = 6;
constexpr int kReflexRow = 7;
constexpr int kWildWaffersRow = 8;
constexpr int kResQRow = 9;
constexpr int kLittleManRow = 10;    // the player of 99 Red Balloons, Eggie Chuck, Jay Walk
constexpr int kBalloonRow = 11;      // girls, bow, arrow, balloons, ladder, egg
constexpr int kBirdAndCarRow = 12;   // Eggie Chuck's bird, Jay Walk's cars
constexpr int kInvaderRow = 13;      // Laser Tumbo
constexpr int kSpaceRow = 14;        // Hills Are Alive, Outland, Wipe Out, Scout

// The subgames' cells by name, each the first of its frames (a figure of
// several frames fills the cells to its right: Right(n)). The painters paint
// these cells and the subgames' rules show them, both by these names.
namespace cells {

// The hero in the television room, watching a subgame: two frames.
constexpr GridCell kHeroWatching{4, kHeroRow};

namespace turk {
constexpr GridCell kFork{0, kTurkRow};
constexpr GridCell kTurkey{1, kTurkRow};
constexpr GridCell kCreature{2, kTurkRow};
constexpr GridCell kShelfLeft{3, kTurkRow};   // the shelf's left end, its middle and its right end
constexpr GridCell kShelf{4, kTurkRow};
constexpr GridCell kShelfRight{5, kTurkRow};
constexpr GridCell kBin{6, kTurkRow};
}  // namespace turk

namespace star_dust {
constexpr GridCell kShip{0, kStarDustRow};    // two frames; Outland's cannon too
constexpr GridCell kShot{2, kStarDustRow};
constexpr GridCell kPlanet{3, kStarDustRow};  // two colours
constexpr GridCell kBurst{5, kStarDustRow};   // two frames, the red planet's colours
// A blue planet's burst, two frames in the Reflex row's spare cells: the
// picture draws them in kBurst's place while the planet is blue.
constexpr GridCell kBlueBurst{5, kReflexRow};
}  // namespace star_dust

namespace reflex {
constexpr GridCell kPaddle{0, kReflexRow};
constexpr GridCell kDumbbell{1, kReflexRow};  // four turns
}  // namespace reflex

namespace wild_waffers {
constexpr GridCell kRocket{0, kWildWaffersRow};  // two frames
constexpr GridCell kLaser{2, kWildWaffersRow};   // Outland's shot too
constexpr GridCell kWafer{3, kWildWaffersRow};   // five frames
}  // namespace wild_waffers

namespace res_q {
constexpr GridCell kDiverLeft{0, kResQRow};   // two frames each way
constexpr GridCell kDiverRight{2, kResQRow};
constexpr GridCell kPerson{4, kResQRow};      // two frames of waving
}  // namespace res_q

// The little man of 99 Red Balloons, Eggie Chuck and Jay Walk, two frames
// for each way he faces, and the girls he walks to.
namespace little_man {
constexpr GridCell kLeft{0, kLittleManRow};
constexpr GridCell kRight{2, kLittleManRow};
constexpr GridCell kBack{4, kLittleManRow};   // climbing, walking up
constexpr GridCell kFront{6, kLittleManRow};  // walking down
constexpr GridCell kGirl{0, kBalloonRow};     // standing, then waving
}  // namespace little_man

namespace red_balloons {
constexpr GridCell kBow{2, kBalloonRow};
constexpr GridCell kArrow{3, kBalloonRow};
constexpr GridCell kBalloon{4, kBalloonRow};  // two frames
}  // namespace red_balloons

namespace eggie_chuck {
constexpr GridCell kLadder{6, kBalloonRow};
constexpr GridCell kEgg{7, kBalloonRow};
constexpr GridCell kBirdLeft{0, kBirdAndCarRow};   // two frames each way
constexpr GridCell kBirdRight{2, kBirdAndCarRow};
}  // namespace eggie_chuck

namespace jay_walk {
constexpr GridCell kGreenCar{4, kBirdAndCarRow};  // the outer lanes, driving right
constexpr GridCell kPinkCar{5, kBirdAndCarRow};
constexpr GridCell kRoseCar{6, kBirdAndCarRow};   // the middle lane, driving left
constexpr GridCell kLorry{7, kBirdAndCarRow};
}  // namespace jay_walk

namespace laser_tumbo {
constexpr GridCell kFrog{0, kInvaderRow};  // two frames each
constexpr GridCell kCrab{2, kInvaderRow};
constexpr GridCell kTurret{4, kInvaderRow};
constexpr GridCell kLaser{5, kInvaderRow};
}  // namespace laser_tumbo

namespace hills_are_alive {
constexpr GridCell kShip{0, kSpaceRow};    // two frames
constexpr GridCell kLaser{2, kSpaceRow};
constexpr GridCell kSaucer{3, kSpaceRow};  // two frames; Outland's saucer too
}  // namespace hills_are_alive

namespace wipe_out {
constexpr GridCell kPaddle{5, kSpaceRow};
constexpr GridCell kBall{6, kSpaceRow};  // plain, then charged
}  // namespace wipe_out

namespace scout {
constexpr GridCell kRiderLeft{8, kSpaceRow};
constexpr GridCell kRiderRight{9, kSpaceRow};
constexpr GridCell kPad{10, kSpaceRow};  // two frames of waiting
}  // namespace scout

}  // namespace cells

// The font strip: glyph p (1-based position in FontChars) at x = X + 10p;
// the block at p = 0 holds no glyph and stands for unknown characters.
constexpr int kGlyphWidth = 10;
constexpr int kGlyphHeight = 20;
constexpr int kGlyphCount = 49;
constexpr SheetRect kFontStrip{150, 107, kGlyphWidth * (kGlyphCount + 1), kGlyphHeight};
constexpr SheetRect Glyph(int p) { return {kFontStrip.X + kGlyphWidth * p, kFontStrip.Y, kGlyphWidth, kGlyphHeight}; }

// Door and lift animations: closed, opening, (door) closing again.
constexpr FrameStrip kDoorFrames{160, 40, 51, 66, 52, 7};
constexpr FrameStrip kLiftFrames{524, 1, 101, 78, 102, 4};

// Side-room pictures, 68 x 88 each; the bed is drawn a second time over the
// figures from row kBedCut down.
constexpr SheetRect kToilet{663, 80, 68, 88};
constexpr SheetRect kCleaningKit{732, 80, 68, 88};
constexpr SheetRect kBed{801, 80, 68, 88};
constexpr int kBedCut = 41;

// The title logo's two halves; each slides in by its outer edge.
constexpr SheetRect kLogoUpper{703, 269, 290, 75};
constexpr SheetRect kLogoLower{703, 344, 290, 100};

// The television pictures, each the size of the play window (190 x 140).
constexpr SheetRect kResQCave{281, 128, 190, 140};
constexpr SheetRect kNightPicture{472, 128, 190, 140};   // 99 Red Balloons
constexpr SheetRect kGirderPicture{321, 269, 190, 140};  // Eggie Chuck
constexpr SheetRect kRoadPicture{512, 269, 190, 140};    // Jay Walk
constexpr SheetRect kHillsStrip{321, 410, 190, 140};     // Hills Are Alive, Outland (scrolling)
constexpr SheetRect kWallPlayfield{512, 410, 190, 140};  // The Wall, Wipe Out
constexpr SheetRect kScoutCave{870, 80, 190, 140};

// The tiles of the wall playfield: tile (tc, tr) at (X + 10 tc, Y + 10 tr);
// the playfield's cell (c, r) is the square at the same offsets of
// kWallPlayfield.
constexpr int kWallTileSize = 10;
constexpr SheetRect kWallTiles{240, 520, 40, 30};

}  // namespace spritesheet

// The subgames' cells, as their painters and rules name them.
namespace cells = spritesheet::cells;

// Fixed rectangles of the 290 x 230 screen.
namespace screen {

constexpr SheetRect kWhole{0, 0, kScreenWidth, kScreenHeight};
// The subgames' play window inside the television (x 23..212, y 35..174).
constexpr SheetRect kPlayWindow{23, 35, 190, 140};

// Where the door and lift animations land, relative to the section and
// floor in front of the hero, less the view.
constexpr int kDoorFrameDX = 25, kDoorFrameDY = 20;
constexpr int kLiftFrameDX = -1, kLiftFrameDY = 8;

// The side-room picture's place (its bed cut lands kBedCut rows lower).
constexpr SheetRect kSideRoomPicture{30, 120, 68, 88};

// The logo halves: the upper one enters from the left edge at the top, the
// lower one from the right edge below it; kLogoSlideFull is the title's
// final slide, which centres both words.
constexpr int kLogoUpperTop = 0;
constexpr int kLogoLowerTop = 75;
constexpr int kLogoSlideFull = 276;

// The museum pictures' places on screen.
constexpr SheetRect kMuseumBoxCover{10, 40, 123, 182};
constexpr SheetRect kMuseumOldGameScreen{10, 60, 195, 142};
constexpr SheetRect kMuseumTitleScreen{10, 60, 202, 144};
constexpr SheetRect kMuseumDarkPanel{40, 60, 203, 92};
constexpr SheetRect kMuseumBoxedComputer{50, 70, 192, 99};
constexpr SheetRect kMuseumRubberKeyComputer{60, 70, 168, 115};

}  // namespace screen
