// The artwork as the play uses it: pictures that the rules move figures over
// or write into must stay where the player sees them, and nothing a game
// paints may spoil another picture.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "assets/canvas.h"
#include "base/sheet_layout.h"
#include "game/frame.h"
#include "state/cheats.h"
#include "state/helpers.h"
#include "subgames/wall_grid.h"

namespace {

std::unique_ptr<Game> NewGame(uint64_t seed = 1) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed);
    RestartGame(*g);
    return g;
}

// Runs frames 1..last of a key script: the held keys change on the listed
// frames; a poke (address, value) acts before its frame.
struct Script {
    std::map<int, std::string> Keys;
    std::map<int, std::pair<std::string, std::string>> Pokes;
};

Keys KeysFrom(const std::string& text) {
    Keys k;
    for (char c : text) {
        if (c == 'L') k.Left = true;
        if (c == 'R') k.Right = true;
        if (c == 'U') k.Up = true;
        if (c == 'D') k.Down = true;
        if (c == 'F') k.Fire = true;
    }
    return k;
}

void RunScript(Game& g, const Script& s, int last) {
    Keys held;
    for (int frame = 1; frame <= last; ++frame) {
        if (auto p = s.Pokes.find(frame); p != s.Pokes.end())
            ApplyPoke(g, p->second.first, p->second.second);
        if (auto k = s.Keys.find(frame); k != s.Keys.end()) held = KeysFrom(k->second);
        StepFrame(g, held);
    }
}

bool InPlayWindow(int x, int y) { return screen::kPlayWindow.Contains(x, y); }

}  // namespace

// The Wall's grid is one column and one row larger than its picture; the
// arrow head leaving through the hidden column 19 near the top must not
// leave bricks on the title logo, which lies beside the playfield.
TEST(ArtworkInPlay, TitleIsTheSameAfterTheWallWhateverTheHeadDid) {
    Script base;
    base.Pokes[2] = {"&HB27A", "15"};  // every door leads to The Wall
    base.Keys = {{3, "F"}, {4, "-"}, {78, "L"}, {79, "-"}, {112, "FD"}, {113, "-"}};
    Script outThroughColumn19 = base;
    outThroughColumn19.Keys[300] = "U";
    outThroughColumn19.Keys[301] = "-";
    outThroughColumn19.Keys[326] = "R";
    outThroughColumn19.Keys[327] = "-";

    auto plain = NewGame();
    auto wall = NewGame();
    RunScript(*plain, base, 439);
    RunScript(*wall, outThroughColumn19, 439);
    // The head did go out through column 19, leaving bricks in its hidden squares.
    int hiddenBricks = 0;
    for (int row = 0; row < kWallRows; ++row) hiddenBricks += WallCellAt(*wall, kWallColumns - 1, row) != 0;
    ASSERT_GT(hiddenBricks, 0);

    for (Game* g : {plain.get(), wall.get()}) {
        RestartGame(*g);
        for (int i = 0; i < 30; ++i) StepFrame(*g, Keys{});
        ASSERT_EQ(g->Scene, kSceneTitle);
    }
    EXPECT_EQ(plain->Screen.Pixels, wall->Screen.Pixels);
}

// Jay Walk's cars wrap round at both window edges; every one of their
// painted pixels stays inside the play window wherever the lanes put them.
TEST(ArtworkInPlay, JayWalkCarsStayInsideThePlayWindow) {
    auto g = NewGame();
    SetView(*g, 1);
    SetScene(*g, kSceneJayWalk, 0);
    int carsSeen = 0;
    // The slowest lane needs 169 frames to come round.
    for (int frame = 0; frame < 180; ++frame) {
        StepFrame(*g, Keys{});
        for (const Sprite& s : g->Sprites) {
            if (!s.Visible || !s.Text.empty() || s.Row != spritesheet::kBirdAndCarRow) continue;
            ++carsSeen;
            const SheetRect cell = spritesheet::Cell(s.Col, s.Row);
            for (int y = 0; y < cell.H; ++y)
                for (int x = 0; x < cell.W; ++x)
                    if (g->SpriteSheet->At(cell.X + x, cell.Y + y) != pal::Black) {
                        ASSERT_TRUE(InPlayWindow(s.X + x, s.Y + y))
                            << "car cell " << s.Col << " at X " << s.X << ", pixel " << x << "," << y;
                    }
        }
    }
    EXPECT_EQ(carsSeen, 12 * 180);
}

// 99 Red Balloons' stars twinkle anywhere in the band x 53..212, y 35..124
// of the window; the night picture keeps that band plain sky, so no star
// blinks on the moon, the palm, the hills or the roof. The sky there is black
// and near-black only, so a star's black phase leaves no speck.
TEST(ArtworkInPlay, RedBalloonsStarBandIsPlainSky) {
    auto g = NewGame();
    SetView(*g, 1);
    SetScene(*g, kSceneRedBalloons, 0);
    StepFrame(*g, Keys{});
    const SheetRect band{53, 35, 160, 90};
    for (const StarPoint& star : g->Stars) ASSERT_TRUE(band.Contains(star.X, star.Y));
    const SheetRect& night = spritesheet::kNightPicture;
    int scenery = 0;
    for (int y = band.Y; y < band.Bottom(); ++y)
        for (int x = band.X; x < band.Right(); ++x) {
            const Colour c = g->SpriteSheet->At(night.X + x - screen::kPlayWindow.X,
                                               night.Y + y - screen::kPlayWindow.Y);
            if (c != pal::Black && c != pal::NearBlack && scenery++ < 5)
                ADD_FAILURE() << "scenery at window " << x << "," << y;
        }
    EXPECT_EQ(scenery, 0);
}
