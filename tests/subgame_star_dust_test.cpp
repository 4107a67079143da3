// Star Dust: the ship's keys and bounds, shots and their flight, the burst
// of a shot planet (six frames, ship held still), the crash (thirteen
// frames, the ship shaking, a shot in flight ended for good), and new
// planets.
#include <gtest/gtest.h>

#include <string>

#include "assets/palette.h"
#include "subgame_fixture.h"
#include "subgames/subgames.h"

using namespace subgame_fixture;

namespace {

constexpr int kShip = 11;
constexpr int kPlanet = 12;
constexpr int kShot = 13;

}  // namespace

TEST(StarDust, InputStepsAndFireRequest) {
    struct Case {
        Keys keys;
        int32_t velYBefore;
        int32_t velX, velY;
    } cases[] = {
        {kLeft, 0, -3, 0},
        {kRight, 0, 3, 0},
        {{true, true, false, false, false}, 0, -3, 0},
        {kFire, 0, 0, -3},
        {kNone, -3, 0, -3},  // a shot in flight is not cleared by the keys
    };
    for (const Case& c : cases) {
        Game g;
        g.VelY = c.velYBefore;
        HoldKeys(g, c.keys);
        StarDustInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(StarDust, SetUpStarsShipAndFirstPlanet) {
    auto g = StartSubgame(kSceneStarDust);
    for (const StarPoint& s : g->Stars) {
        EXPECT_EQ(s.Grey, 200);
        EXPECT_GE(s.X, 23);
        EXPECT_LE(s.X, 212);
    }
    EXPECT_EQ(Slot(*g, kShip).X, 73);
    EXPECT_EQ(Slot(*g, kShip).Y, 145);
    EXPECT_EQ(Slot(*g, kPlanet).Y, 35);
    EXPECT_EQ(Slot(*g, kPlanet).Col, 3 + g->SceneFlags[0]);
    EXPECT_EQ(Slot(*g, kPlanet).Row, 6);
    EXPECT_EQ(Slot(*g, kShot).Visible, 0);
}

// A shot launched from the ship at (X, 145) climbs 3 a frame at that X, is
// drawn up to Y 37 and gone the frame after.
TEST(StarDust, MissedShotFliesToTheTop) {
    auto g = StartSubgame(kSceneStarDust);
    Put(*g, kShip, 40, 145);
    Put(*g, kPlanet, 180, 35);  // far to the right of the shot's column
    StepFrame(*g, kFire);
    ASSERT_NE(Slot(*g, kShot).Visible, 0);
    EXPECT_EQ(Slot(*g, kShot).X, 40);
    EXPECT_EQ(Slot(*g, kShot).Y, 145);
    int32_t lowest = 145;
    int frames = 0;
    while (Slot(*g, kShot).Visible && frames < 100) {
        StepFrame(*g, kRight);  // the ship moves; the shot keeps its column
        ++frames;
        if (Slot(*g, kShot).Visible) {
            EXPECT_EQ(Slot(*g, kShot).X, 40);
            lowest = Slot(*g, kShot).Y;
        }
    }
    EXPECT_EQ(lowest, 37);
    EXPECT_EQ(frames, 37);
    EXPECT_EQ(g->VelY, 0);
    EXPECT_EQ(g->Score, 0);
}

// A hit scores 10, knocks the planet 5 up and 5 left and bursts it for six
// frames, during which the ship stands still; then a new planet falls.
TEST(StarDust, ShotPlanetBurstsSixFramesAndHoldsTheShip) {
    auto g = StartSubgame(kSceneStarDust);
    Put(*g, kShip, 100, 145);
    Put(*g, kPlanet, 100, 60);
    PlaceSprite(*g, kShot, {110, 80, {2, 6}});
    g->VelY = -3;
    StepFrame(*g, kRight);
    EXPECT_EQ(g->Score, 10);
    EXPECT_EQ(Slot(*g, 7).Text, "()#10");
    EXPECT_EQ(Slot(*g, kPlanet).X, 95);
    EXPECT_EQ(Slot(*g, kPlanet).Y, 55);
    EXPECT_EQ(Slot(*g, kShot).Visible, 0);
    EXPECT_EQ(Slot(*g, kShip).X, 100) << "held still during the burst";
    for (int n = 2; n <= 5; ++n) {
        StepFrame(*g, kRight);
        EXPECT_EQ(Slot(*g, kPlanet).Col, 5 + g->SceneTick % 2);
        EXPECT_EQ(Slot(*g, kPlanet).Y, 55) << "a bursting planet stays put";
        EXPECT_EQ(Slot(*g, kShip).X, 100);
    }
    StepFrame(*g, kRight);  // sixth frame: gone, and a new planet at the top
    EXPECT_EQ(g->SceneFlags[1], 0);
    EXPECT_NE(Slot(*g, kPlanet).Visible, 0);
    EXPECT_EQ(Slot(*g, kPlanet).Y, 35);
    EXPECT_EQ(Slot(*g, kPlanet).Col, 3 + g->SceneFlags[0]);
    EXPECT_EQ(Slot(*g, kShip).X, 100);
    StepFrame(*g, kRight);
    EXPECT_EQ(Slot(*g, kShip).X, 103);
    EXPECT_EQ(g->Score, 10);
}

// A planet bursts in its own colours: the blue one into blue pieces, the
// red one into red, in both frames of the burst; the sprite table shows the
// same burst cells for both, as the rules say.
TEST(StarDust, APlanetBurstsInItsOwnColours) {
    const auto family = [](Colour c, bool blue) {
        return blue ? (c == pal::Blue || c == pal::SkyBlue || c == pal::Indigo)
                    : (c == pal::Red || c == pal::Pink || c == pal::DeepPurple);
    };
    for (const int colour : {0, 1}) {
        SCOPED_TRACE(colour == 0 ? "blue" : "red");
        auto g = StartSubgame(kSceneStarDust);
        g->SceneFlags[0] = colour;
        Put(*g, kShip, 100, 145);
        Put(*g, kPlanet, 100, 60);
        Slot(*g, kPlanet).Col = 3 + colour;
        PlaceSprite(*g, kShot, {110, 80, {2, 6}});
        g->VelY = -3;
        for (int n = 1; n <= 4; ++n) {
            StepFrame(*g, kNone);
            const Sprite& planet = Slot(*g, kPlanet);
            ASSERT_EQ(planet.Col, 5 + g->SceneTick % 2) << "the rules' burst cells";
            int own = 0, other = 0;
            for (int y = planet.Y; y < planet.Y + 28; ++y)
                for (int x = planet.X; x < planet.X + 28; ++x) {
                    own += family(g->Screen.At(x, y), colour == 0);
                    other += family(g->Screen.At(x, y), colour != 0);
                }
            EXPECT_GT(own, 60) << "frame " << n;
            EXPECT_EQ(other, 0) << "frame " << n;
        }
    }
}

// A crash scores nothing; the ship shakes 2 right, 2 left, ... for twelve
// frames while the burst shows; in the 13th the new planet comes and the
// ship steers again.
TEST(StarDust, CrashShakesTheShipTwelveFrames) {
    auto g = StartSubgame(kSceneStarDust);
    Put(*g, kShip, 100, 145);
    Put(*g, kPlanet, 110, 130);
    std::vector<int32_t> xs;
    for (int n = 1; n <= 14; ++n) {
        StepFrame(*g, kLeft);
        xs.push_back(Slot(*g, kShip).X);
        if (n < 13) {
            EXPECT_NE(Slot(*g, kPlanet).Visible, 0) << n;
            EXPECT_GE(Slot(*g, kPlanet).Col, 5) << n;
        }
    }
    const std::vector<int32_t> expected = {102, 100, 102, 100, 102, 100, 102,
                                           100, 102, 100, 102, 100, 97, 94};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(Slot(*g, kPlanet).Y, 38) << "a new planet in the thirteenth frame, falling since";
    EXPECT_EQ(g->Score, 0);
}

// A bursting planet can still be shot: a shot launched during the burst
// that overlaps it scores 10 again.
TEST(StarDust, BurstingPlanetCanBeHitAgain) {
    auto g = StartSubgame(kSceneStarDust);
    Put(*g, kShip, 100, 145);
    Put(*g, kPlanet, 100, 130);
    StepFrame(*g, kNone);  // crash: the planet bursts at (95, 125)
    ASSERT_EQ(g->SceneFlags[1], 12);
    StepFrame(*g, kFire);  // a shot leaves the ship at the end of this frame
    ASSERT_NE(Slot(*g, kShot).Visible, 0);
    StepFrame(*g, kNone);  // ... and overlaps the planet when tested
    EXPECT_EQ(g->Score, 10);
    EXPECT_EQ(g->SceneFlags[1], 5);
}

// The ship stays in X 23..185 at Y 145; Left with Right steers left.
TEST(StarDust, ShipBounds) {
    auto g = StartSubgame(kSceneStarDust);
    // The planet is kept at the top so that no crash shakes the ship.
    for (int n = 0; n < 80; ++n) {
        Slot(*g, kPlanet).Y = 35;
        StepFrame(*g, {true, true, false, false, false});
    }
    EXPECT_EQ(Slot(*g, kShip).X, 23);
    for (int n = 0; n < 80; ++n) {
        Slot(*g, kPlanet).Y = 35;
        StepFrame(*g, kRight);
    }
    EXPECT_EQ(Slot(*g, kShip).X, 185);
    EXPECT_EQ(Slot(*g, kShip).Y, 145);
}

// A crash ends a shot in flight: the shot is hidden and the request is
// dropped, so no new shot leaves the ship in that frame or the next unless
// fire is pressed again.
TEST(StarDust, CrashEndsTheShotInFlight) {
    auto g = StartSubgame(kSceneStarDust);
    Put(*g, kShip, 100, 145);
    Put(*g, kPlanet, 110, 130);
    PlaceSprite(*g, kShot, {30, 90, {2, 6}});  // far from the planet
    g->VelY = -3;
    StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneFlags[2], 12) << "the crash set the ship shaking";
    EXPECT_EQ(g->VelY, 0);
    EXPECT_EQ(Slot(*g, kShot).Visible, 0);
    StepFrame(*g, kNone);
    EXPECT_EQ(Slot(*g, kShot).Visible, 0);
    EXPECT_EQ(g->Score, 0);
}
