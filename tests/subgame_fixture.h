// A game standing in front of the television with a subgame about to begin,
// as the get-ready scene leaves it, and the small helpers every subgame test
// drives it with: held keys, slot access, runs of frames, whole games played
// with random keys, what the rules say of the set-up stars of the two
// scrolling games, and the
// tile playfield of The Wall and Wipe Out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "game/frame.h"
#include "state/helpers.h"
#include "state/random.h"
#include "subgames/subgame_table.h"
#include "subgames/wall_grid.h"

namespace subgame_fixture {

constexpr Keys kNone{};
constexpr Keys kLeft{.Left = true};
constexpr Keys kRight{.Right = true};
constexpr Keys kUp{.Up = true};
constexpr Keys kDown{.Down = true};
constexpr Keys kFire{.Fire = true};

// Created and restarted at the title, nothing stepped.
inline std::unique_ptr<Game> NewGame(uint64_t seed = 7) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed);
    RestartGame(*g);
    return g;
}

// The television room, the hero below the set, three lives, no score and
// no motion: the next frame is the subgame's set-up frame.
inline std::unique_ptr<Game> EnterSubgame(int32_t scene, uint64_t seed = 7) {
    auto g = NewGame(seed);
    SetView(*g, 1);
    PlaceSprite(*g, 10, {140, 185, {5, 0}});
    SetLives(*g, 3);
    SetScore(*g, 0);
    g->VelX = 0;
    g->VelY = 0;
    SetScene(*g, scene, 0);
    return g;
}

// Entered and through its set-up frame, with no key held.
inline std::unique_ptr<Game> StartSubgame(int32_t scene, uint64_t seed = 7) {
    auto g = EnterSubgame(scene, seed);
    StepFrame(*g, kNone);
    return g;
}

inline Sprite& Slot(Game& g, int slot) { return g.Sprites[static_cast<size_t>(slot)]; }

inline void Put(Game& g, int slot, int32_t x, int32_t y) {
    Slot(g, slot).X = x;
    Slot(g, slot).Y = y;
}

// Sets the five key flags as the frame step does before an input step, for
// tests that call a game's input step on its own.
inline void HoldKeys(Game& g, const Keys& keys) {
    g.KeyLeft = keys.Left;
    g.KeyRight = keys.Right;
    g.KeyUp = keys.Up;
    g.KeyDown = keys.Down;
    g.KeyFire = keys.Fire;
}

// Steps n frames with the same keys held.
inline void RunFrames(Game& g, int n, const Keys& keys = kNone) {
    for (int i = 0; i < n; ++i) StepFrame(g, keys);
}

// Plays whole games from their set-up frame to their end, once per seed,
// changing the held keys now and then at random, and calls check after
// every frame that is still inside the game: what a game promises to keep
// whatever the player does.
inline void PlayWithRandomKeys(int32_t scene, std::initializer_list<uint64_t> seeds,
                               const std::function<void(Game&)>& check) {
    for (uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto g = StartSubgame(scene, seed);
        uint32_t r = static_cast<uint32_t>(seed) * 2654435761u;
        Keys keys;
        while (g->Scene == scene) {
            r = r * 1664525u + 1013904223u;
            if ((r >> 28) < 3) {
                keys = Keys{.Left = ((r >> 8) & 1) != 0, .Right = ((r >> 9) & 1) != 0,
                            .Up = ((r >> 10) & 1) != 0, .Down = ((r >> 11) & 1) != 0,
                            .Fire = ((r >> 12) & 1) != 0};
            }
            StepFrame(*g, keys);
            if (g->Scene != scene) break;
            check(*g);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// Hills Are Alive's and Outland's set-up stars, as the rules place them: 21
// grey-200 points over the upper sky (x 23..212, y 35..104), scattered over
// it rather than heaped: places of their own (two may meet by chance), and
// reaching both halves of the sky each way.
inline void ExpectStarsScatteredOverTheUpperSky(const Game& g) {
    std::set<std::pair<int32_t, int32_t>> places;
    int32_t minX = 999, maxX = -1, minY = 999, maxY = -1;
    for (const StarPoint& star : g.Stars) {
        EXPECT_TRUE(star.X >= 23 && star.X <= 212) << star.X;
        EXPECT_TRUE(star.Y >= 35 && star.Y <= 104) << star.Y;
        EXPECT_EQ(star.Grey, 200);
        places.insert({star.X, star.Y});
        minX = std::min(minX, star.X);
        maxX = std::max(maxX, star.X);
        minY = std::min(minY, star.Y);
        maxY = std::max(maxY, star.Y);
    }
    EXPECT_GE(places.size() + 1, g.Stars.size()) << "stars heaped on one another";
    EXPECT_TRUE(minX < 118 && maxX >= 118) << "x from " << minX << " to " << maxX;
    EXPECT_TRUE(minY < 70 && maxY >= 70) << "y from " << minY << " to " << maxY;
}

inline bool SameStars(const Game& a, const Game& b) {
    for (size_t i = 0; i < a.Stars.size(); ++i)
        if (a.Stars[i].X != b.Stars[i].X || a.Stars[i].Y != b.Stars[i].Y) return false;
    return true;
}

// The sky comes from the game's generator: the same seed sets up the same
// sky, another seed another one, and a later set-up in the same game a new
// one.
inline void ExpectStarsFollowTheSeed(int32_t scene, uint64_t seed) {
    auto a = EnterSubgame(scene, seed);
    auto b = EnterSubgame(scene, seed);
    auto other = EnterSubgame(scene, seed + 1);
    for (Game* g : {a.get(), b.get(), other.get()}) SubgameUpdate(*g);
    EXPECT_TRUE(SameStars(*a, *b)) << "the same seed, another sky";
    EXPECT_FALSE(SameStars(*a, *other)) << "another seed, the same sky";
    SetScene(*b, scene, 0);
    SubgameUpdate(*b);
    ExpectStarsScatteredOverTheUpperSky(*b);
    EXPECT_FALSE(SameStars(*a, *b)) << "set up again, the same sky";
}

// The Wall's and Wipe Out's playfield: the state of a grid cell, and
// whether its square in the playfield picture shows tile (tc, tr).
inline uint8_t Cell(const Game& g, int col, int row) { return WallCellAt(g, col, row); }

inline bool CellShowsTile(const Game& g, int col, int row, int tc, int tr) {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (g.WallPicture.At(10 * col + x, 10 * row + y) !=
                g.SpriteSheet->At(kWallTilesX + 10 * tc + x, kWallTilesY + 10 * tr + y))
                return false;
    return true;
}

}  // namespace subgame_fixture
