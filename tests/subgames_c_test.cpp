// Hills Are Alive, Outland, The Wall, Wipe Out and Scout: their rules, the
// tile playfield and the pictures the rules depend on.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/frame.h"
#include "state/helpers.h"
#include "subgames/scout.h"
#include "subgames/subgames.h"
#include "subgames/wall_grid.h"

namespace {

// The seed is passed to CreateGame, and a test that loops over seeds names the seed in its trace
// where the outcome depends on it, so a failing run can be repeated with the same start. The game
// has been restarted but no scene has been set or stepped, which is the state the picture tests
// need.
std::unique_ptr<Game> NewGame(uint64_t seed = 7) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed, "");
    RestartGame(*g);
    return g;
}

// What the get-ready scene leaves behind, then the set-up frame.
std::unique_ptr<Game> StartSubgame(int32_t scene, uint64_t seed = 7) {
    // Slot 10 is the hero in front of the television, and it has to be placed before the scene is
    // set because the subgames animate its Col from there. The single StepFrame uses up the set-up
    // frame, so a test starts with SceneTick at 1 and its first own StepFrame is update 2.
    auto g = NewGame(seed);
    SetView(*g, 1);
    PlaceSprite(*g, 10, 140, 185, 5, 0, 1, false);
    SetScene(*g, scene, 0);
    StepFrame(*g, Keys{});
    return g;
}

// Returns a reference into the game's sprite array. Several tests keep one across many StepFrame
// calls and read the new values through it, so the array must not move its elements while a game
// runs.
Sprite& Slot(Game& g, int slot) { return g.Sprites[static_cast<size_t>(slot)]; }

const Keys kNone{};
const Keys kUp{.Up = true};
const Keys kDown{.Down = true};
const Keys kLeft{.Left = true};
const Keys kRight{.Right = true};
const Keys kFire{.Fire = true};

// ---------------------------------------------------------------- all five

struct SceneCase {
    // One subgame and the caption it puts in slot 30; the scene number also picks the rules
    // checked in the random-keys test.
    int32_t scene;
    const char* caption;
};

const SceneCase kScenes[] = {{kSceneHillsAreAlive, "HILLS ARE ALIVE"},
                             {kSceneOutland, "OUTLAND"},
                             {kSceneTheWall, "THE WALL"},
                             {kSceneWipeOut, "WIPE OUT"},
                             {kSceneScout, "SCOUT"}};

TEST(ThirdPack, CaptionTimeCounterAndEndAfterUpdate999) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.caption);
        auto g = StartSubgame(c.scene);
        EXPECT_EQ(g->SceneTick, 1);
        EXPECT_EQ(Slot(*g, 30).Text, c.caption);
        // The caption is right-aligned to X 280 with 10 pixels per character: "SCOUT" has 5
        // characters and must start at 230, "THE WALL" has 8 and must start at 200.
        EXPECT_EQ(Slot(*g, 30).X, 280 - 10 * static_cast<int>(std::string(c.caption).size()));
        EXPECT_EQ(Slot(*g, 20).Visible, 0) << "no counter on the set-up frame";
        // The set-up frame was update 1, so the loop covers updates 2 to 998 and the text runs
        // from "TIME 997" to "TIME 1". Update 999 then changes the scene without touching the
        // text.
        for (int tick = 2; tick <= 998; ++tick) {
            StepFrame(*g, kNone);
            ASSERT_EQ(g->Scene, c.scene);
            ASSERT_EQ(Slot(*g, 20).Text, "TIME " + std::to_string(999 - tick));
            // The hero's two cells swap every seven updates by integer division: updates 2 to 6
            // give Col 4, 7 to 13 give Col 5, and 14 starts again with 4.
            ASSERT_EQ(Slot(*g, 10).Col, 4 + (tick / 7) % 2);
        }
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Scene, kSceneSubgameOver);
        EXPECT_EQ(g->SceneTick, 0);
        EXPECT_EQ(Slot(*g, 20).Text, "TIME 1") << "the last update leaves the counter alone";
    }
}

// Random keys through whole games: what each game promises to keep, frame
// after frame, whatever the player does.
TEST(ThirdPack, RandomKeysKeepEveryObjectWhereItsGameKeepsIt) {
    for (const SceneCase& c : kScenes) {
        for (uint64_t seed : {21u, 22u}) {
            SCOPED_TRACE(std::string(c.caption) + " seed " + std::to_string(seed));
            auto g = StartSubgame(c.scene, seed);
            // A small generator of the test's own, separate from the game's seed handling, so the
            // key sequence stays the same even if the game draws a different amount of random
            // numbers. The unsigned arithmetic wraps by definition.
            uint32_t r = static_cast<uint32_t>(seed) * 2654435761u;
            Keys keys;
            while (g->Scene == c.scene) {
                r = r * 1664525u + 1013904223u;
                // The top four bits are below 3 in 3 of 16 cases, so a set of keys is held for
                // about five frames on average. That lets the player travel far enough to reach
                // the limits. Opposite keys may be held together.
                if ((r >> 28) < 3) {  // change the held keys now and then
                    keys = Keys{.Left = ((r >> 8) & 1) != 0, .Right = ((r >> 9) & 1) != 0,
                                .Up = ((r >> 10) & 1) != 0, .Down = ((r >> 11) & 1) != 0,
                                .Fire = ((r >> 12) & 1) != 0};
                }
                StepFrame(*g, keys);
                // The frame that ends the game has already left the scene, so the rules below no
                // longer apply to it. This check has to come before the asserts, since the loop
                // condition is tested too late.
                if (g->Scene != c.scene) break;
                const Sprite& a = Slot(*g, 11);
                const Sprite& b = Slot(*g, 12);
                const Sprite& shot = Slot(*g, 13);
                switch (c.scene) {
                    case kSceneHillsAreAlive:
                        ASSERT_EQ(a.X, 183);
                        ASSERT_TRUE(a.Y >= 35 && a.Y <= 147) << a.Y;
                        ASSERT_TRUE(b.Y >= 35 && b.Y <= 147 && b.X >= 23 && b.X <= 182) << b.X;
                        ASSERT_TRUE(g->ScrollPos >= 0 && g->ScrollPos < 190);
                        if (shot.Visible) {
                            // The range follows from the flight: launch at X 183, then fifty steps
                            // of 3 to the left, down to 33. A hidden shot may hold any position,
                            // so it is not checked.
                            ASSERT_TRUE(shot.X >= 33 && shot.X <= 183);
                        }
                        break;
                    case kSceneOutland:
                        ASSERT_EQ(std::make_pair(a.X, a.Y), std::make_pair(104, 145));
                        ASSERT_TRUE(b.Y >= 35 && b.Y <= 145);
                        ASSERT_TRUE(g->ScrollPos >= 0 && g->ScrollPos < 190);
                        if (shot.Visible) {
                            ASSERT_EQ(shot.X, 106);
                            ASSERT_TRUE(shot.Y >= 43 && shot.Y <= 145);
                        }
                        break;
                    case kSceneTheWall:
                        // A crash sets SceneTick to 998 to end the game on the following frame,
                        // and the head's column or row may then lie just outside the grid, such as
                        // row -1 or column 20. That one frame is therefore left out.
                        if (g->SceneTick != 998) {
                            ASSERT_TRUE(g->SceneFlags[0] >= 0 && g->SceneFlags[0] < 20);
                            ASSERT_TRUE(g->SceneFlags[1] >= 0 && g->SceneFlags[1] < 15);
                            ASSERT_EQ(g->Score % 10, 0);
                        }
                        break;
                    case kSceneWipeOut:
                        // SceneFlags 2 and 3 hold the ball's X and Y. The limits are multiples of
                        // 3 like the ball's own positions, so the ball lands exactly on an edge
                        // and does not step over it.
                        ASSERT_TRUE(g->SceneFlags[2] >= 24 && g->SceneFlags[2] <= 213);
                        ASSERT_TRUE(g->SceneFlags[3] >= 36 && g->SceneFlags[3] <= 174);
                        ASSERT_TRUE(a.X == 185 && a.Y >= 35 && a.Y <= 151);
                        break;
                    case kSceneScout:
                        ASSERT_TRUE(a.X >= 21 && a.X <= 185) << a.X;
                        ASSERT_TRUE(a.Y >= 31 && a.Y <= 151) << a.Y;
                        // SceneFlags[0] counts the pads still waiting. It is never seen at 0 here
                        // because the frame that takes the fourth pad also starts the next wave
                        // and sets it back to 4.
                        ASSERT_TRUE(g->SceneFlags[0] >= 1 && g->SceneFlags[0] <= 4);
                        break;
                    default: break;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- Hills Are Alive

// Keeps the saucer in the top-left corner, far from the ship's laser.
void ParkSaucerTopLeft(Game& g) {
    // The saucer moves 3 to the right on every frame, so this has to be called again before each
    // step; one call would only hold it for a moment.
    Slot(g, 12).X = 23;
    Slot(g, 12).Y = 35;
}

TEST(HillsAreAlive, SetUpPlacesShipSaucerLaserStarsAndScroll) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        auto g = StartSubgame(kSceneHillsAreAlive, seed);
        EXPECT_EQ(g->ScrollPos, 0);
        const Sprite& ship = Slot(*g, 11);
        EXPECT_EQ(std::make_pair(ship.X, ship.Y), std::make_pair(183, 85));
        EXPECT_EQ(std::make_pair(ship.Col, ship.Row), std::make_pair(0, 14));
        EXPECT_EQ(Slot(*g, 12).X, 23);
        EXPECT_GE(Slot(*g, 12).Y, 65);
        // The random start height can lie below the window's lower limit of 147. The clamp comes
        // with the first play frame, which is why this upper bound is 174 and the later tests use
        // 147.
        EXPECT_LE(Slot(*g, 12).Y, 174) << "the set-up saucer is not clamped yet";
        EXPECT_EQ(Slot(*g, 13).Visible, 0);
        EXPECT_EQ(std::make_pair(Slot(*g, 13).Col, Slot(*g, 13).Row), std::make_pair(2, 14));
        for (const StarPoint& s : g->Stars) {
            EXPECT_GE(s.X, 23);
            EXPECT_LE(s.X, 212);
            // Heights 35 to 104 are the top 70 rows of the window, and X 23 to 212 its 190
            // columns. The hills picture must keep those rows black, which HillsPicture checks;
            // change the two together.
            EXPECT_GE(s.Y, 35);
            EXPECT_LE(s.Y, 104);
        }
    }
}

TEST(HillsAreAlive, HillsScrollOnePixelRightPerFrameAndWrap) {
    auto g = StartSubgame(kSceneHillsAreAlive);
    for (int frame = 1; frame <= 400; ++frame) {
        StepFrame(*g, kNone);
        // The position counts down while the hills move right: frame 1 gives 189, frame 189 gives
        // 1, frame 190 gives 0 and frame 191 gives 189 again. The outer remainder turns the 190 of
        // a full round into 0. 400 frames cover the wrap twice.
        ASSERT_EQ(g->ScrollPos, (190 - frame % 190) % 190) << frame;
    }
}

TEST(HillsAreAlive, ShipMovesUpAndDownOnlyInsideTheWindow) {
    struct Case {
        Keys keys;
        int step;
    };
    // With both keys held, up wins. Left is in the table to show that a sideways key leaves the
    // ship where it is.
    const Case cases[] = {{kUp, -3}, {kDown, 3}, {Keys{.Up = true, .Down = true}, -3}, {kNone, 0},
                          {kLeft, 0}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneHillsAreAlive);
        for (int i = 1; i <= 60; ++i) {
            StepFrame(*g, c.keys);
            // The ship is set onto the limit when a step would pass it. Going up from 85, step 17
            // would give 34 and is held at 35; going down, step 21 would give 148 and is held at
            // 147. The remaining frames show that it stays there.
            const int expected = std::min(147, std::max(35, 85 + c.step * i));
            ASSERT_EQ(Slot(*g, 11).Y, expected) << i;
            ASSERT_EQ(Slot(*g, 11).X, 183);
            ASSERT_EQ(Slot(*g, 11).Col, (g->SceneTick / 2) % 2);
        }
    }
}

TEST(HillsAreAlive, MissedShotFliesFiftyStepsIsShownAtThirtyThreeThenEnds) {
    auto g = StartSubgame(kSceneHillsAreAlive);
    for (int i = 0; i < 30; ++i) StepFrame(*g, kDown);  // ship to the bottom, Y 147
    ASSERT_EQ(Slot(*g, 11).Y, 147);
    ParkSaucerTopLeft(*g);
    StepFrame(*g, kFire);
    const Sprite& laser = Slot(*g, 13);
    EXPECT_EQ(laser.Visible, 1);
    // The laser leaves 10 pixels below the ship's Y, so a ship at 147 fires at 157. VelX doubles
    // as the laser's speed: -3 in flight and 0 when no shot is out.
    EXPECT_EQ(std::make_pair(laser.X, laser.Y), std::make_pair(183, 157));
    EXPECT_EQ(g->VelX, -3);
    for (int step = 1; step <= 50; ++step) {
        // The saucer is parked before every step because a hit would end the flight early and add
        // points, and the test counts on a plain miss.
        ParkSaucerTopLeft(*g);
        // Fire during the flight changes nothing.
        StepFrame(*g, step % 2 ? kFire : kNone);
        ASSERT_EQ(laser.Visible, 1);
        ASSERT_EQ(laser.X, 183 - 3 * step);
        ASSERT_EQ(laser.Y, 157) << "the laser flies straight";
    }
    EXPECT_EQ(laser.X, 33);
    ParkSaucerTopLeft(*g);
    // Fifty steps end at 183 - 150 = 33, and that position is still shown for one frame. The next
    // frame hides the laser and clears its speed, and it does not launch a new one in the same
    // frame.
    StepFrame(*g, kFire);  // ends the shot even with fire held
    EXPECT_EQ(laser.Visible, 0);
    EXPECT_EQ(g->VelX, 0);
    ParkSaucerTopLeft(*g);
    StepFrame(*g, kNone);
    EXPECT_EQ(laser.Visible, 0) << "no shot without fire";
    ParkSaucerTopLeft(*g);
    StepFrame(*g, kFire);  // held fire relaunches on the frame after the end
    EXPECT_EQ(laser.Visible, 1);
    EXPECT_EQ(laser.X, 183);
    EXPECT_EQ(g->Score, 0);
}

TEST(HillsAreAlive, ShotIsTestedOnItsLaunchFrameAgainstTheSaucer) {
    // The saucer moves 3 to the right before the test; with insets of 2 the
    // laser at X 183 hits a saucer at X 161 or more at the ship's height.
    struct Case {
        int saucerXBefore;
        bool hit;
    };
    // The rows at 155 and 158 bracket the limit: 155 moves to 158 and misses, while 158 moves to
    // 161 and is the first hit. The remaining rows lie well inside either side.
    const Case cases[] = {{152, false}, {155, false}, {158, true}, {170, true}, {180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saucerXBefore);
        auto g = StartSubgame(kSceneHillsAreAlive);
        Slot(*g, 12).X = c.saucerXBefore;
        Slot(*g, 12).Y = 85;
        StepFrame(*g, kFire);
        // A hit on the launch frame uses the shot up at once: the laser is hidden again and VelX
        // is back at 0 before the frame ends, so the next press of fire can launch.
        EXPECT_EQ(g->Score, c.hit ? 10 : 0);
        EXPECT_EQ(Slot(*g, 13).Visible, c.hit ? 0 : 1);
        EXPECT_EQ(g->VelX, c.hit ? 0 : -3);
        if (c.hit) {
            EXPECT_EQ(Slot(*g, 12).X, 23) << "a new saucer at the left";
            EXPECT_EQ(Slot(*g, 7).Text, "()#10");
        } else {
            EXPECT_EQ(Slot(*g, 12).X, c.saucerXBefore + 3);
        }
    }
}

TEST(HillsAreAlive, SaucerCrossesToTheRightAndRestartsClampedInTheWindow) {
    // X runs 23, 26, ... 182, which is 53 steps of 3 and so 54 different values. One crossing
    // takes 54 frames, and 900 frames hold 16 of them, so at least 15 restarts is a slightly loose
    // bound.
    auto g = StartSubgame(kSceneHillsAreAlive, 11);
    std::set<int> xs;
    int restarts = 0;
    int lastX = Slot(*g, 12).X;
    for (int i = 0; i < 900; ++i) {
        const int y0 = Slot(*g, 12).Y;
        StepFrame(*g, kNone);
        const Sprite& s = Slot(*g, 12);
        xs.insert(s.X);
        ASSERT_GE(s.Y, 35);
        ASSERT_LE(s.Y, 147);
        // X 23 marks a restart, since the crossing only moves right from there. The start value of
        // lastX comes from the set-up frame and is itself 23, so the first play frame must show
        // 26.
        if (s.X == 23) {
            ASSERT_EQ(lastX, 182) << "restarts only after X 182";
            ++restarts;
        } else {
            ASSERT_EQ(s.X, lastX + 3);
            // The old height is clamped before the comparison because the set-up saucer may start
            // as low as 174. From there the first frame may bring it straight to about 147, which
            // is no wobble of one pixel from 174.
            ASSERT_LE(std::abs(s.Y - std::min(y0, 147)), 1) << "wobbles by one pixel";
        }
        lastX = s.X;
    }
    EXPECT_EQ(xs.size(), 54u);
    EXPECT_EQ(*xs.begin(), 23);
    EXPECT_EQ(*xs.rbegin(), 182);
    EXPECT_GE(restarts, 15);
}

// ---------------------------------------------------------------- Outland

// Keeps the saucer left of the window, where it is hidden and cannot be hit.
void ParkSaucerOutside(Game& g) {
    // X 0 is outside the visible range of 23 to 185, and Y 35 is the top, so the fall cannot reach
    // the ground and launch a new saucer. The saucer falls and drifts on every frame, so this must
    // be repeated before each step.
    Slot(g, 12).X = 0;
    Slot(g, 12).Y = 35;
}

TEST(Outland, ScrollCarriesTheSaucerWithTheLandscape) {
    struct Case {
        Keys keys;
        int step;
    };
    const Case cases[] = {{kLeft, -3}, {kRight, 3}, {Keys{.Left = true, .Right = true}, -3},
                          {kNone, 0}, {kUp, 0}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneOutland);
        int scroll = 0;
        for (int i = 0; i < 120; ++i) {
            // Putting the saucer back before each frame keeps it from reaching the ground, so
            // every difference measured below is the movement of a single frame.
            Slot(*g, 12).X = 100;
            Slot(*g, 12).Y = 40;
            StepFrame(*g, c.keys);
            // The remainder of a negative number is negative in C++, so 190 is added before the
            // second remainder: left from 0 gives -3, then 187. With 3 pixels a frame, 120 frames
            // pass the wrap in both directions.
            scroll = ((scroll + c.step) % 190 + 190) % 190;
            ASSERT_EQ(g->ScrollPos, scroll);
            const int moved = Slot(*g, 12).X - 100;
            // The saucer moves against the scroll and then wobbles by one pixel. With right held
            // the scroll grows by 3, so the saucer ends 2 or 4 pixels further left; with no key it
            // moves by 1 either way.
            ASSERT_TRUE(moved == -c.step + 1 || moved == -c.step - 1) << moved;
            ASSERT_EQ(Slot(*g, 12).Y, 42);
        }
    }
}

TEST(Outland, SaucerFallsTwoPixelsAndIsHiddenOutsideTheWindow) {
    auto g = StartSubgame(kSceneOutland, 5);
    int launches = 0;
    for (int i = 0; i < 600; ++i) {
        const int y0 = Slot(*g, 12).Y;
        StepFrame(*g, kNone);
        const Sprite& s = Slot(*g, 12);
        // The fall stops when the next step would pass 145. From 35 it takes 55 steps of 2 to
        // reach 145, and the 56th frame starts a new saucer at the top; 600 frames hold ten such
        // rounds and 40 frames more.
        if (y0 + 2 > 145) {
            ++launches;
            ASSERT_EQ(s.Y, 35);
            ASSERT_GE(s.X, 52);
            ASSERT_LE(s.X, 213);
        } else {
            ASSERT_EQ(s.Y, y0 + 2);
        }
        // Both limits are still visible. A new saucer may start at any X up to 213, so it can
        // begin hidden on the right until the scroll or the wobble brings it in.
        ASSERT_EQ(s.Visible, (s.X < 23 || s.X > 185) ? 0 : 1) << s.X;
    }
    EXPECT_EQ(launches, 10) << "56 frames per fall";
}

TEST(Outland, ShotClimbsThirtyFourStepsAndKeepsItsColumnWhileScrolling) {
    auto g = StartSubgame(kSceneOutland);
    ParkSaucerOutside(*g);
    StepFrame(*g, Keys{.Right = true, .Fire = true});
    const Sprite& shot = Slot(*g, 13);
    ASSERT_EQ(shot.Visible, 1);
    EXPECT_EQ(std::make_pair(shot.X, shot.Y), std::make_pair(106, 145));
    for (int step = 1; step <= 34; ++step) {
        ParkSaucerOutside(*g);
        // Changing between left and right shows that the shot does not follow the scroll in either
        // direction, and holding fire during the flight shows that the shot is not launched anew.
        StepFrame(*g, step % 3 == 0 ? kLeft : Keys{.Right = true, .Fire = true});
        ASSERT_EQ(shot.Visible, 1);
        ASSERT_EQ(shot.Y, 145 - 3 * step);
        ASSERT_EQ(shot.X, 106);
    }
    EXPECT_EQ(shot.Y, 43);
    ParkSaucerOutside(*g);
    // After 34 steps the shot is at 145 - 102 = 43, still shown. One more frame hides it and sets
    // VelY to 0, which is what allows the next launch.
    StepFrame(*g, kNone);
    EXPECT_EQ(shot.Visible, 0);
    EXPECT_EQ(g->VelY, 0);
    EXPECT_EQ(g->Score, 0);
}

TEST(Outland, HitNeedsTheSaucerBetweenNinetyFiveAndOneHundredFourteen) {
    auto g = StartSubgame(kSceneOutland);
    for (int x = 85; x <= 125; ++x) {
        SCOPED_TRACE(x);
        // A fresh shot launched at the cannon this frame; the saucer falls 2
        // before the test and wobbles only after it.
        Slot(*g, 13).Visible = 0;
        // The shot counts as out while it is visible or has speed, so both are cleared to let fire
        // launch it again in this frame. The test reuses one game for all columns and compares the
        // score with its value before the frame.
        g->VelY = 0;
        Slot(*g, 12).X = x;
        // After the fall of 2 the saucer is at 128, which is 17 above the shot's 145 and well
        // inside the hit height. Only the column decides here.
        Slot(*g, 12).Y = 126;
        const int score = g->Score;
        StepFrame(*g, kFire);
        const bool hit = x >= 95 && x <= 114;
        ASSERT_EQ(g->Score, score + (hit ? 10 : 0));
        ASSERT_EQ(Slot(*g, 13).Visible, hit ? 0 : 1);
        ASSERT_EQ(g->VelY, hit ? 0 : -3);
        if (hit) {
            ASSERT_EQ(Slot(*g, 12).Y, 35) << "a new saucer at the top";
        }
    }
}

TEST(Outland, HitNeedsTheSaucerNearTheShotsHeight) {
    // Shot at Y 145 on its launch frame: the saucer (after its fall of 2) must
    // lie from 22 above to 11 below it.
    auto g = StartSubgame(kSceneOutland);
    // The loop stops at 143 because a saucer at 144 or lower would pass 145 in its fall and be
    // replaced at the top before the test. The change comes between 120, which falls to 122 and is
    // missed, and 121, which falls to 123 and is hit.
    for (int y = 110; y <= 143; ++y) {
        SCOPED_TRACE(y);
        Slot(*g, 13).Visible = 0;
        g->VelY = 0;
        Slot(*g, 12).X = 104;
        Slot(*g, 12).Y = y;
        const int score = g->Score;
        StepFrame(*g, kFire);
        const int atTest = y + 2;
        const bool hit = atTest >= 145 - 22 && atTest <= 145 + 11;
        ASSERT_EQ(g->Score, score + (hit ? 10 : 0));
    }
}

// ---------------------------------------------------------------- The Wall

uint8_t Cell(const Game& g, int col, int row) { return WallCellAt(g, col, row); }

// True when the playfield square of cell (col, row) shows tile (tc, tr).
bool CellShowsTile(const Game& g, int col, int row, int tc, int tr) {
    // Compares the 100 pixels of the cell with those of the tile, both read from the sprite sheet,
    // because the playfield is painted into the sheet itself. Use it for columns 0 to 18 and rows
    // 0 to 13; the last column and row have no picture to compare.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (g.SpriteSheet.At(kWallPictureX + 10 * col + x, kWallPictureY + 10 * row + y) !=
                g.SpriteSheet.At(kWallTilesX + 10 * tc + x, kWallTilesY + 10 * tr + y))
                return false;
    return true;
}

// Clears every cactus, keeping the brick below the start and the head.
void ClearCacti(Game& g) {
    // Clearing by state leaves the head's picture alone, because the head's own cell counts as
    // free. The brick at (9, 8) has to stay, since the crash on a first key down depends on it.
    for (int c = 0; c < kWallColumns; ++c)
        for (int r = 0; r < kWallRows; ++r)
            if (Cell(g, c, r) != 0 && !(c == 9 && r == 8)) SetWallCell(g, c, r, 2, 0, 0);
}

TEST(WallGrid, SetWallCellWritesTheStateAndCopiesTheTile) {
    auto g = NewGame();
    struct Case {
        int col, row, tc, tr;
        uint8_t state;
    };
    // State and tile are independent arguments: the rows include a cactus tile with state 1, other
    // tiles with state 0 and a state of 7 that must be stored as it is. The corner cells of the
    // hidden column and row are among them.
    const Case cases[] = {{0, 0, 0, 0, 1},  {19, 14, 1, 0, 1}, {5, 7, 3, 1, 0},
                          {18, 13, 2, 2, 1}, {19, 0, 3, 2, 7}, {0, 14, 2, 0, 0}};
    for (const Case& c : cases) {
        SetWallCell(*g, c.col, c.row, c.tc, c.tr, c.state);
        // The grid is stored column by column, 15 rows to a column: cell (5, 7) is entry 82 and
        // the last cell (19, 14) is entry 299.
        EXPECT_EQ(g->WallGrid[static_cast<size_t>(15 * c.col + c.row)], c.state);
        // Column 19 and row 14 lie outside the shown picture: state only.
        if (c.col < 19 && c.row < 14) {
            EXPECT_TRUE(CellShowsTile(*g, c.col, c.row, c.tc, c.tr)) << c.col << "," << c.row;
        }
    }
    // Outside the grid nothing is written and lookups read free.
    const auto before = g->WallGrid;
    const auto sheet = g->SpriteSheet.Pixels;
    // The coordinates must be checked one by one, not by the index they give. Column 0, row 15
    // gives entry 15, which is the valid cell (1, 0) and would be overwritten without the row
    // check.
    for (auto [c, r] : {std::pair{-1, 0}, {20, 0}, {0, -1}, {0, 15}, {-11, -11}, {1000, 3}}) {
        SetWallCell(*g, c, r, 0, 0, 1);
        EXPECT_EQ(WallCellAt(*g, c, r), 0);
    }
    EXPECT_EQ(g->WallGrid, before);
    EXPECT_EQ(g->SpriteSheet.Pixels, sheet);
}

TEST(TheWall, SetUpClearsTheRunAboveTheHeadAndBricksBelowIt) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        auto g = StartSubgame(kSceneTheWall, seed);
        // SceneFlags 0 and 1 are the head's column and row. The head is drawn in its cell but the
        // cell's state is 0, which is why the loop below treats it apart.
        EXPECT_EQ(g->SceneFlags[0], 9);
        EXPECT_EQ(g->SceneFlags[1], 7);
        EXPECT_EQ(Cell(*g, 9, 5), 0);
        EXPECT_EQ(Cell(*g, 9, 6), 0);
        EXPECT_EQ(Cell(*g, 9, 7), 0);
        EXPECT_EQ(Cell(*g, 9, 8), 1);
        EXPECT_TRUE(CellShowsTile(*g, 9, 7, 0, 1)) << "the head points up";
        EXPECT_TRUE(CellShowsTile(*g, 9, 8, 0, 0)) << "a brick below";
        int cacti = 0;
        for (int c = 0; c < kWallColumns; ++c) {
            for (int r = 0; r < kWallRows; ++r) {
                // The head and the brick under it show their own tiles and were checked above.
                // Every other cell must be a cactus with state 1 or empty with state 0, and tile
                // and state have to agree.
                if (c == 9 && r >= 7 && r <= 8) continue;
                if (Cell(*g, c, r) != 0) {
                    ++cacti;
                    EXPECT_LT(c, 19);
                    EXPECT_LT(r, 14);
                    EXPECT_TRUE(CellShowsTile(*g, c, r, 1, 0));
                } else if (c < 19 && r < 14) {  // the hidden column and row show nothing
                    EXPECT_TRUE(CellShowsTile(*g, c, r, 2, 0));
                }
            }
        }
        EXPECT_GE(cacti, 1);
        EXPECT_LE(cacti, 11);
    }
}

TEST(TheWall, HeadWaitsThenStepsEveryFifthTickForTenPoints) {
    auto g = StartSubgame(kSceneTheWall);
    ClearCacti(*g);
    // Updates 5, 10, 15 and 20 pass here without a step, so the head does not move until a
    // direction has been chosen.
    for (int i = 0; i < 20; ++i) StepFrame(*g, kNone);  // no key: no step
    EXPECT_EQ(g->SceneFlags[1], 7);
    EXPECT_EQ(g->Score, 0);
    const int startTick = g->SceneTick;
    int steps = 0;
    StepFrame(*g, kUp);
    while (g->Scene == kSceneTheWall) {
        // Steps fall on updates that divide by 5, counted from the start of the game and not from
        // the key press. Up is given on update 22, so the first step comes on update 25; the
        // released key does not stop the head.
        if (g->SceneTick % 5 == 0 && g->SceneTick != 998) ++steps;
        if (g->SceneTick == 998) break;
        ASSERT_EQ(g->SceneFlags[1], 7 - steps);
        ASSERT_EQ(g->Score, 10 * steps);
        ASSERT_TRUE(CellShowsTile(*g, 9, 7 - steps, 0, 1));
        ASSERT_EQ(Cell(*g, 9, 7 - steps), 0) << "the head's cell stays free";
        if (steps > 0) {
            ASSERT_EQ(Cell(*g, 9, 8 - steps), 1) << "a brick behind";
        }
        StepFrame(*g, kNone);
    }
    // Seven steps up to row 0, the eighth leaves the grid: no points for it.
    EXPECT_EQ(g->Score, 70);
    EXPECT_EQ(g->SceneTick, 998);
    EXPECT_EQ(g->SceneFlags[1], -1);
    EXPECT_GT(g->SceneTick, startTick);
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
}

TEST(TheWall, RunningIntoABrickEndsTheGameOnTheNextFrame) {
    // Each case: the keys before successive steps; the last step crashes.
    struct Case {
        const char* name;
        std::vector<Keys> keysPerStep;
        int pointsBeforeCrash;
    };
    // The head leaves a brick in the cell it steps out of, so turning straight back always
    // crashes. In the last case it goes from (9, 7) to (10, 7) and (10, 8); up then leads into the
    // brick just left at (10, 7), after two steps worth 20 points.
    const std::vector<Case> cases = {
        {"first key down", {kDown}, 0},
        {"up then back down", {kUp, kDown}, 10},
        {"left then back right", {kLeft, kRight}, 10},
        {"right then back left", {kRight, kLeft}, 10},
        {"right, down, then back up", {kRight, kDown, kUp}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = StartSubgame(kSceneTheWall);
        ClearCacti(*g);
        for (const Keys& k : c.keysPerStep) {
            StepFrame(*g, k);  // chosen between steps...
            // ...and taken at the step.
            while (g->SceneTick % 5 != 0 && g->SceneTick != 998) StepFrame(*g, kNone);
        }
        EXPECT_EQ(g->SceneTick, 998);
        EXPECT_EQ(g->Score, c.pointsBeforeCrash);
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Scene, kSceneSubgameOver);
    }
}

TEST(TheWall, CactusEndsTheGameAndTheLastKeyBeforeAStepCounts) {
    auto g = StartSubgame(kSceneTheWall);
    ClearCacti(*g);
    // The cactus is three columns to the right of the head's start, so two steps are free and the
    // third runs into it.
    SetWallCell(*g, 12, 7, 1, 0, 1);
    // Several keys between steps: the last one before the step counts, and
    // right wins over up when both are held.
    StepFrame(*g, kLeft);
    StepFrame(*g, Keys{.Right = true, .Up = true});
    while (g->SceneTick % 5 != 0) StepFrame(*g, kNone);
    // Left on update 2 is replaced by right on update 3, and the step on update 5 uses the newer
    // choice: the head goes to column 10 and not to 8. Frames without a key keep the choice.
    EXPECT_EQ(g->SceneFlags[0], 10);
    EXPECT_TRUE(CellShowsTile(*g, 10, 7, 1, 1)) << "arrow pointing right";
    for (int i = 0; i < 5; ++i) StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneFlags[0], 11);
    EXPECT_EQ(g->Score, 20);
    for (int i = 0; i < 5; ++i) StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneTick, 998) << "ran into the cactus";
    EXPECT_EQ(g->Score, 20);
    EXPECT_TRUE(CellShowsTile(*g, 12, 7, 1, 0)) << "the cactus is not drawn over";
}

TEST(TheWall, HeadMayEnterTheHiddenLastColumnAndEndsLeavingTheGrid) {
    auto g = StartSubgame(kSceneTheWall);
    ClearCacti(*g);
    StepFrame(*g, kRight);
    while (g->SceneTick != 998 && g->Scene == kSceneTheWall) StepFrame(*g, kNone);
    // Columns 10..19 are ten steps; the eleventh leaves the grid.
    EXPECT_EQ(g->Score, 100);
    // The column is left at 20 after the step out of the grid, and the cell the head came from
    // still gets its brick. Column 19 has no picture, so the state is the only way to see that.
    EXPECT_EQ(g->SceneFlags[0], 20);
    EXPECT_EQ(Cell(*g, 19, 7), 1);
}

// ---------------------------------------------------------------- Wipe Out

struct BallState {
    // Position in screen pixels, direction as -1 or 1 on each axis with 3 pixels a move, and
    // charge as 0 or 1.
    int x, y, dx, dy, charge;
};

void SetBall(Game& g, BallState b) {
    // These flags are the ball as the game keeps it between frames; the sprite in slot 12 is only
    // drawn from them, so moving the sprite would not move the ball.
    g.SceneFlags[0] = b.dx;
    g.SceneFlags[1] = b.dy;
    g.SceneFlags[2] = b.x;
    g.SceneFlags[3] = b.y;
    g.SceneFlags[6] = b.charge;
}

int BricksLeft(const Game& g) {
    int n = 0;
    // Goes over all 20 by 15 cells, the hidden row 14 included. At set-up that makes 8 times 15,
    // or 120, of which the ball can reach 112.
    for (int c = 0; c < kWallColumns; ++c)
        for (int r = 0; r < kWallRows; ++r) n += Cell(g, c, r) != 0;
    return n;
}

TEST(WipeOut, SetUpLaysEightColumnsOfColouredBricks) {
    auto g = StartSubgame(kSceneWipeOut);
    for (int c = 0; c < kWallColumns; ++c) {
        for (int r = 0; r < kWallRows; ++r) {
            EXPECT_EQ(Cell(*g, c, r), c < 8 ? 1 : 0);
            if (c < 19 && r < 14) {  // the hidden column and row show nothing
                // Each pair of columns shares a colour: c / 2 gives tile 0 for columns 0 and 1 and
                // tile 3 for columns 6 and 7. All of them have state 1, so the colour does not
                // matter to the rules.
                EXPECT_TRUE(c < 8 ? CellShowsTile(*g, c, r, c / 2, 2) : CellShowsTile(*g, c, r, 2, 0));
            }
        }
    }
    EXPECT_EQ(std::make_pair(Slot(*g, 11).X, Slot(*g, 11).Y), std::make_pair(193, 135));
    EXPECT_EQ(g->SceneFlags[2], 150);
    EXPECT_EQ(g->SceneFlags[3], 150);
    EXPECT_EQ(g->SceneFlags[6], 0);
}

TEST(WipeOut, PaddleJumpsToColumn185AndMovesFourPixels) {
    struct Case {
        Keys keys;
        int step;
    };
    const Case cases[] = {{kUp, -4}, {kDown, 4}, {Keys{.Up = true, .Down = true}, -4}, {kNone, 0},
                          {kRight, 0}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneWipeOut);
        for (int i = 1; i <= 40; ++i) {
            StepFrame(*g, c.keys);
            ASSERT_EQ(Slot(*g, 11).X, 185);
            // The set-up frame leaves the paddle at X 193, and the first play frame brings it to
            // 185 whatever keys are held. Down stops at 151 after 4 frames, up at 35 after 25.
            ASSERT_EQ(Slot(*g, 11).Y, std::min(151, std::max(35, 135 + c.step * i)));
        }
    }
}

TEST(WipeOut, PaddleReturnsAndChargesOnlyABallMovingRight) {
    // Paddle parked at (185, 100); the ball's position after its move is
    // (x1, y1). The paddle box is 5 x 22, the ball 4 x 4.
    struct Case {
        int x1, y1, dx;
        bool returned;
    };
    // Touching edges count. The paddle spans Y 100 to 122, so a ball of height 4 is returned at
    // 96, where its lower edge is 100, and at 122, but not at 95 or 123. Sideways, 180 reaches
    // only 184 and misses, and 192 is past the right edge at 190.
    const Case cases[] = {
        {183, 110, 1, true},  {186, 110, 1, true},  {189, 110, 1, true},  {180, 110, 1, false},
        {192, 110, 1, false}, {186, 96, 1, true},   {186, 95, 1, false},  {186, 122, 1, true},
        {186, 123, 1, false}, {186, 110, -1, false}, {183, 110, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " dx " +
                     std::to_string(c.dx));
        auto g = StartSubgame(kSceneWipeOut);
        // This frame has to run first: it brings the paddle from 193 to its playing column, after
        // which only Y is set by hand.
        StepFrame(*g, kNone);
        Slot(*g, 11).Y = 100;
        // The ball is put one move before the wanted spot, because the game moves it by 3 on each
        // axis before it tests the paddle. For (183, 110) with dx 1 it starts at (180, 107).
        SetBall(*g, {c.x1 - 3 * c.dx, c.y1 - 3, c.dx, 1, 0});
        StepFrame(*g, kNone);
        ASSERT_EQ(g->SceneFlags[2], c.x1);
        EXPECT_EQ(g->SceneFlags[6], c.returned ? 1 : 0);
        EXPECT_EQ(g->SceneFlags[0], c.returned ? -1 : c.dx);
        EXPECT_EQ(Slot(*g, 12).Col, 6) << "drawn with the charge it had in the move";
        if (c.returned) {
            StepFrame(*g, kNone);
            EXPECT_EQ(Slot(*g, 12).Col, 7) << "red once charged";
        }
    }
}

TEST(WipeOut, RightEdgeTakesTheChargeAndSendsTheBallBack) {
    for (int charge : {0, 1}) {
        auto g = StartSubgame(kSceneWipeOut);
        StepFrame(*g, kNone);
        Slot(*g, 11).Y = 35;  // out of the way
        // The next move takes X from 210 to 213, the right limit. There the ball turns and loses
        // its charge within the same frame, so a ball that passes the paddle has to be returned
        // again before it can break a brick.
        SetBall(*g, {210, 150, 1, 1, charge});
        StepFrame(*g, kNone);
        EXPECT_EQ(g->SceneFlags[2], 213);
        EXPECT_EQ(g->SceneFlags[0], -1);
        EXPECT_EQ(g->SceneFlags[6], 0);
        StepFrame(*g, kNone);
        EXPECT_EQ(g->SceneFlags[2], 210);
    }
}

TEST(WipeOut, OnlyAChargedBallRemovesBricks) {
    // The ball flies left and down into column 7 (window x 70..79) at row 5.
    for (int charge : {0, 1}) {
        SCOPED_TRACE(charge);
        auto g = StartSubgame(kSceneWipeOut);
        StepFrame(*g, kNone);
        SetWallCell(*g, 7, 4, 2, 0, 0);  // free above the target: only dx turns
        const int bricks = BricksLeft(*g);
        // The offsets are window coordinates, with the window's corner at (23, 35). The ball goes
        // from (81, 51) to (78, 54), so it crosses from column 8 to column 7 within row 5 and
        // meets the brick from the side.
        SetBall(*g, {23 + 81, 35 + 51, -1, 1, charge});
        StepFrame(*g, kNone);
        EXPECT_EQ(g->SceneFlags[2], 23 + 78) << "not moved back out of the brick";
        EXPECT_EQ(g->SceneFlags[0], 1) << "bounced off the wall";
        EXPECT_EQ(g->SceneFlags[1], 1);
        EXPECT_EQ(g->SceneFlags[6], charge) << "a charged ball stays charged";
        EXPECT_EQ(Cell(*g, 7, 5), charge ? 0 : 1);
        // A broken brick shows the empty tile (2, 0); an untouched one keeps the colour of columns
        // 6 and 7, tile (3, 2).
        EXPECT_TRUE(CellShowsTile(*g, 7, 5, charge ? 2 : 3, charge ? 0 : 2));
        EXPECT_EQ(BricksLeft(*g), bricks - charge);
        EXPECT_EQ(g->Score, 10 * charge);
    }
}

TEST(WipeOut, ChargedBallEnteringACornerKeepsItsDirection) {
    auto g = StartSubgame(kSceneWipeOut);
    StepFrame(*g, kNone);
    // Clear a pocket so that neither neighbour of the target cell is a brick.
    SetWallCell(*g, 7, 4, 2, 0, 0);
    SetWallCell(*g, 8, 5, 2, 0, 0);
    // Here both column and row change, from cell (8, 4) to (7, 5). The ball crosses through the
    // corner between two free cells, so nothing turns it, but the brick it lands in is still
    // removed and scored.
    SetBall(*g, {23 + 81, 35 + 48, -1, 1, 1});  // from (81, 48) to (78, 51)
    StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneFlags[0], -1);
    EXPECT_EQ(g->SceneFlags[1], 1);
    EXPECT_EQ(Cell(*g, 7, 5), 0);
    EXPECT_EQ(g->Score, 10);
}

TEST(WipeOut, BallBouncesOffTheBottomOfTheWindow) {
    auto g = StartSubgame(kSceneWipeOut);
    StepFrame(*g, kNone);
    // X stays between 150 and 162, clear of the bricks on the left and the paddle at 185, so only
    // the bottom limit of 174 can turn the ball. It is reached exactly and shown for one frame
    // before the way back.
    SetBall(*g, {150, 168, 1, 1, 0});
    std::vector<int> ys;
    for (int i = 0; i < 4; ++i) {
        StepFrame(*g, kNone);
        ys.push_back(g->SceneFlags[3]);
    }
    EXPECT_EQ(ys, (std::vector<int>{171, 174, 171, 168}));
}

TEST(WipeOut, BallStuckInsideAWallBrickStillBouncesBackIntoTheWindow) {
    // An uncharged ball that flew diagonally into column 0 sits inside a
    // brick; the wall turns it right and the edge of the window must not
    // turn it left again, out of the window.
    auto g = StartSubgame(kSceneWipeOut);
    StepFrame(*g, kNone);
    for (int r = 0; r < kWallRows; ++r)
        for (int c = 1; c < 8; ++c) SetWallCell(*g, c, r, 2, 0, 0);
    // The first move brings the ball to X 24, the left limit, inside column 0. Both the brick and
    // the edge then want to turn it, and a double turn would send it on to 21, which the bounds
    // below would catch.
    SetBall(*g, {27, 36 + 3 * 20, -1, 1, 0});
    for (int i = 0; i < 300; ++i) {
        StepFrame(*g, kNone);
        ASSERT_GE(g->SceneFlags[2], 24);
        ASSERT_LE(g->SceneFlags[2], 213);
        ASSERT_GE(g->SceneFlags[3], 36);
        ASSERT_LE(g->SceneFlags[3], 174);
    }
}

TEST(WipeOut, WholeGamesKeepTheBallInTheWindowAndRemoveAtMost112Bricks) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        auto g = StartSubgame(kSceneWipeOut, seed);
        int removed = 0;
        while (g->Scene == kSceneWipeOut) {
            // The paddle follows the ball, with a wobble of its own.
            const int target = g->SceneFlags[3] - 9 + static_cast<int>(g->SceneTick % 13);
            const int paddleY = Slot(*g, 11).Y;
            const Keys keys = target < paddleY ? kUp : target > paddleY + 4 ? kDown : kNone;
            const int before = BricksLeft(*g);
            // The charge must be read before the frame, because the same frame may take it away at
            // the right edge or give it at the paddle.
            const int charge = g->SceneFlags[6];
            const int score = g->Score;
            StepFrame(*g, keys);
            if (g->Scene != kSceneWipeOut) break;
            const int gone = before - BricksLeft(*g);
            ASSERT_GE(gone, 0);
            ASSERT_LE(gone, 1);
            if (gone) {
                ASSERT_EQ(charge, 1) << "an uncharged ball broke a brick";
            }
            ASSERT_EQ(g->Score, score + 10 * gone);
            removed += gone;
            ASSERT_GE(g->SceneFlags[2], 24);
            ASSERT_LE(g->SceneFlags[2], 213);
            ASSERT_GE(g->SceneFlags[3], 36);
            ASSERT_LE(g->SceneFlags[3], 174);
            // The ball starts at (150, 150) and moves by 3, so both coordinates stay multiples of
            // 3. A correction that set it to some other edge value would show up here.
            ASSERT_EQ(g->SceneFlags[2] % 3, 0);
            ASSERT_EQ(g->SceneFlags[3] % 3, 0);
        }
        // The lowest ball Y is 174, which is 139 in the window and so row 13. That leaves 8
        // columns of 14 rows, or 112 bricks, that can be removed.
        for (int c = 0; c < 8; ++c) EXPECT_EQ(Cell(*g, c, 14), 1) << "row 14 is never reached";
        EXPECT_LE(removed, 112);
        EXPECT_GT(removed, 0) << "the paddle did return the ball";
    }
}

// ---------------------------------------------------------------- Scout

constexpr int kPads[4][2] = {{25, 161}, {129, 100}, {106, 65}, {179, 61}};

TEST(Scout, SetUpStartsAWave) {
    auto g = StartSubgame(kSceneScout);
    EXPECT_EQ(std::make_pair(Slot(*g, 11).X, Slot(*g, 11).Y), std::make_pair(31, 67));
    EXPECT_EQ(Slot(*g, 11).Col, 9);
    for (int i = 0; i < 4; ++i) {
        // The pads are slots 12 to 15 in the order of kPads. Visible carries their state as well:
        // 1 is waiting, 2 is collected, and a pad set to 0 takes no part.
        const Sprite& pad = Slot(*g, 12 + i);
        EXPECT_EQ(std::make_pair(pad.X, pad.Y), std::make_pair(kPads[i][0], kPads[i][1]));
        EXPECT_EQ(pad.Visible, 1);
        EXPECT_EQ(std::make_pair(pad.Col, pad.Row), std::make_pair(10, 14));
    }
    EXPECT_EQ(g->SceneFlags[0], 4);
}

TEST(Scout, RiderFliesTwoPixelsOnEachAxisAndFacesItsWay) {
    struct Case {
        Keys keys;
        int vx, vy, col;
    };
    const Case cases[] = {
        {kLeft, -2, 0, 8},  {kRight, 2, 0, 9},  {Keys{.Left = true, .Right = true}, -2, 0, 8},
        {kUp, 0, -2, 9},    {kDown, 0, 2, 9},   {Keys{.Up = true, .Down = true}, 0, -2, 9},
        {Keys{.Right = true, .Down = true}, 2, 2, 9}, {Keys{.Left = true, .Up = true}, -2, -2, 8},
        {kFire, 0, 0, 9},
    };
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneScout);
        // Start from the middle of the cave, facing left.
        Slot(*g, 11).X = 71;
        Slot(*g, 11).Y = 101;
        Slot(*g, 11).Col = 8;
        StepFrame(*g, c.keys);
        EXPECT_EQ(Slot(*g, 11).X, 71 + c.vx);
        EXPECT_EQ(Slot(*g, 11).Y, 101 + c.vy);
        EXPECT_EQ(Slot(*g, 11).Col, c.vx == 0 ? 8 : c.col) << "vertical flight keeps the facing";
    }
}

TEST(Scout, FourPadsMakeAWaveOf120AndStartTheNext) {
    auto g = StartSubgame(kSceneScout);
    for (int i = 0; i < 4; ++i) {
        // The pad counts before the rider moves: put the rider on it.
        Slot(*g, 11).X = kPads[i][0];
        // The rider is 30 high and the pad 5, so 25 pixels above the pad lines up their lower
        // edges. With no key held the rider is not moved off the spot.
        Slot(*g, 11).Y = kPads[i][1] - 25;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, 30 * (i + 1));
        // The fourth pad resets the count, the pads and the rider within the same frame, so its
        // results are checked after the loop instead.
        if (i < 3) {
            EXPECT_EQ(Slot(*g, 12 + i).Visible, 2);
            EXPECT_EQ(g->SceneFlags[0], 3 - i);
            // A collected pad stays, steady orange, and is not taken again.
            Slot(*g, 11).X = kPads[i][0];
            Slot(*g, 11).Y = kPads[i][1] - 25;
            StepFrame(*g, kNone);
            EXPECT_EQ(g->Score, 30 * (i + 1));
            EXPECT_EQ(Slot(*g, 12 + i).Col, 10);
        }
    }
    EXPECT_EQ(g->SceneFlags[0], 4);
    EXPECT_EQ(std::make_pair(Slot(*g, 11).X, Slot(*g, 11).Y), std::make_pair(31, 67));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(*g, 12 + i).Visible, 1);
}

TEST(Scout, PadOverlapCountsWithEdgesTouching) {
    // Pad 30 x 5 against the rider's 30 x 30, no inset.
    struct Case {
        int dx, dy;
        bool counts;
    };
    // Pad and rider are both 30 wide, so 30 pixels apart they still touch and 31 apart they do
    // not. Downwards the pad's height of 5 sets the limit, upwards the rider's 30.
    const Case cases[] = {{30, 0, true},  {31, 0, false}, {-30, 0, true}, {-31, 0, false},
                          {0, 5, true},   {0, 6, false},  {0, -30, true}, {0, -31, false}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneScout);
        // The other pads would disturb the count: with the offset (0, -30) the rider stands at
        // (129, 70) and touches the lower edge of the pad at (106, 65), which would add another 30
        // points.
        for (int slot : {12, 14, 15}) Slot(*g, slot).Visible = 0;  // only pad 13 is tested
        const Sprite& pad = Slot(*g, 13);
        Slot(*g, 11).X = pad.X + c.dx;
        Slot(*g, 11).Y = pad.Y + c.dy;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, c.counts ? 30 : 0) << c.dx << "," << c.dy;
    }
}

TEST(Scout, RockSendsTheRiderHomeAndKeepsThePads) {
    auto g = StartSubgame(kSceneScout);
    Slot(*g, 11).X = kPads[1][0];
    Slot(*g, 11).Y = kPads[1][1] - 25;
    StepFrame(*g, kNone);
    ASSERT_EQ(g->SceneFlags[0], 3);
    // Into the right-hand wall.
    Slot(*g, 11).X = 185;
    Slot(*g, 11).Y = 91;
    Slot(*g, 11).Col = 9;
    // X 185 is the furthest right the cave allows, so flying on to the right meets rock. The loop
    // ends as soon as the rider is back at the start column, and at most 20 frames are allowed for
    // it.
    for (int i = 0; i < 20 && Slot(*g, 11).X != 31; ++i) StepFrame(*g, kRight);
    EXPECT_EQ(std::make_pair(Slot(*g, 11).X, Slot(*g, 11).Y), std::make_pair(31, 67));
    EXPECT_EQ(Slot(*g, 11).Col, 9);
    EXPECT_EQ(g->SceneFlags[0], 3);
    EXPECT_EQ(Slot(*g, 13).Visible, 2);
    EXPECT_EQ(g->Score, 30);
}

TEST(Scout, WaitingPadsBlinkInTwoPhasesEveryTenFrames) {
    auto g = StartSubgame(kSceneScout);
    for (int i = 0; i < 80; ++i) {
        StepFrame(*g, kNone);
        // The phase changes on updates 10, 20, 30 and so on. Slots 12 and 14 show cells 10, 11,
        // 10, while 13 and 15 show the opposite. The rider stays at the start, where it touches no
        // pad, so all four keep waiting.
        const int phase = (g->SceneTick / 10) % 2;
        ASSERT_EQ(Slot(*g, 12).Col, 10 + phase);
        ASSERT_EQ(Slot(*g, 14).Col, 10 + phase);
        ASSERT_EQ(Slot(*g, 13).Col, 11 - phase);
        ASSERT_EQ(Slot(*g, 15).Col, 11 - phase);
    }
}

// The rider positions reachable from the start without touching rock, found
// exactly as the game probes the cave picture.
std::set<std::pair<int, int>> ReachableRiderPositions(const Game& g) {
    // Shifts the rider's position onto the cave picture in the sprite sheet: the start (31, 67) is
    // probed at (880, 116). The offsets must match those of the game, or the search describes a
    // different cave.
    auto free = [&](int x, int y) { return EdgesAllColour(g, x + 849, y + 49, 18, 0); };
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> todo;
    // A start inside rock gives an empty set, which the caller tests first; otherwise its loop
    // over the positions would pass without checking anything.
    if (!free(kScoutStartX, kScoutStartY)) return seen;
    seen.insert({kScoutStartX, kScoutStartY});
    todo.push_back({kScoutStartX, kScoutStartY});
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        // The steps cover the eight directions the keys can give, at 2 pixels an axis. The ninth,
        // standing still, is dropped because the position is already in the set. Positions are
        // marked when they are queued, so none is queued twice and the search ends once the free
        // area is used up.
        for (int dx = -2; dx <= 2; dx += 2) {
            for (int dy = -2; dy <= 2; dy += 2) {
                const std::pair<int, int> next{x + dx, y + dy};
                if (seen.count(next) || !free(next.first, next.second)) continue;
                seen.insert(next);
                todo.push_back(next);
            }
        }
    }
    return seen;
}

TEST(ScoutCave, RiderStaysInItsBoundsAndReachesEveryPad) {
    auto g = NewGame();
    const auto reach = ReachableRiderPositions(*g);
    ASSERT_FALSE(reach.empty()) << "the start is in rock";
    for (const auto& [x, y] : reach) {
        ASSERT_GE(x, 21);
        ASSERT_LE(x, 185);
        ASSERT_GE(y, 31);
        ASSERT_LE(y, 151);
    }
    // It is enough that one reachable position overlaps the pad, by the same touching rule and the
    // same sizes as in the game: 5 by 30 for the pad, 30 by 30 for the rider.
    for (int i = 0; i < 4; ++i) {
        bool reached = false;
        for (const auto& [x, y] : reach)
            reached = reached || BoxesOverlap(kPads[i][0], kPads[i][1], x, y, 5, 30, 30, 30, 0, 0);
        EXPECT_TRUE(reached) << "pad " << i;
    }
}

TEST(ScoutCave, TheStartingSpotDoesNotTouchAnyPad) {
    // The rider returns to this spot after every crash and at every new wave, so a pad touching it
    // would be collected without any flying.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(BoxesOverlap(kPads[i][0], kPads[i][1], kScoutStartX, kScoutStartY, 5, 30, 30,
                                  30, 0, 0));
}

// ---------------------------------------------------------------- pictures

TEST(HillsPicture, SkyOverTheStarsIsBlackAndTheEdgesJoin) {
    auto g = NewGame();
    const Bitmap& s = g->SpriteSheet;
    // Counts the black pixels from the top of a column down to the first lit one, and gives 140 if
    // there is none. The picture is 190 by 140 and starts at (321, 410) in the sheet.
    auto top = [&](int c) {
        int y = 0;
        while (y < 140 && s.At(321 + c, 410 + y) == kBlack) ++y;
        return y;
    };
    for (int c = 0; c < 190; ++c) {
        ASSERT_GE(top(c), 70) << "stars are placed in rows 0..69 of the picture";
        ASSERT_LT(top(c), 120) << "hills in every column";
        ASSERT_NE(s.At(321 + c, 410 + 139), kBlack) << "the bottom strip";
    }
    // The hills wrap from column 189 back to column 0 as they scroll, so the two outlines may
    // differ by no more than 2 pixels or a step would travel across the screen.
    EXPECT_LE(std::abs(top(0) - top(189)), 2) << "the wrap-around seam";
}

TEST(WallPlayfieldPicture, StartsBlackAndTilesAreWhole) {
    // The sheet must come from a game that has not entered The Wall or Wipe Out, because those
    // paint their cells into this same area.
    const auto g = NewGame();
    const Bitmap& painted = g->SpriteSheet;
    // The area is 190 by 140 pixels, room for 19 columns and 14 rows of 10-pixel cells. That is
    // why the grid's twentieth column and fifteenth row have a state but no picture.
    for (int y = 410; y < 550; ++y)
        for (int x = 512; x < 702; ++x) ASSERT_EQ(painted.At(x, y), kBlack);
    // Every tile but the empty one shows something on all of its rows.
    const std::pair<int, int> tiles[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                                         {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    for (auto [tc, tr] : tiles) {
        int lit = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                lit += painted.At(kWallTilesX + 10 * tc + x, kWallTilesY + 10 * tr + y) != kBlack;
        // The count runs over the whole tile, so at least 20 of its 100 pixels must differ from
        // black. The empty tile (2, 0) is left out of the list.
        EXPECT_GE(lit, 20) << tc << "," << tr;
    }
}

}  // namespace
