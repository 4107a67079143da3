// The game's one random generator: whole numbers 0..n-1, every one of them
// reachable, fixed by the seed.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "state/game.h"

// One seeding serves the whole test, so the ranges draw from a single continuing sequence and the
// counts repeat on each run; reordering the list of n changes them.
TEST(Random, StaysInRangeAndReachesEveryValue) {
    auto g = std::make_unique<Game>();
    SeedRandom(g->Random, 2024);
    for (int32_t n : {1, 2, 4, 6, 7, 190, 1000}) {
        std::vector<int> seen(static_cast<size_t>(n), 0);
        // 60 draws per possible value: n = 7 makes 420 draws, and n = 1 must give 0 all 60 times.
        for (int i = 0; i < 60 * n; ++i) {
            const int32_t v = Random(*g, n);
            // These must be ASSERTs: they leave the test before a bad value could index outside
            // seen.
            ASSERT_GE(v, 0) << n;
            ASSERT_LT(v, n) << n;
            ++seen[static_cast<size_t>(v)];
        }
        for (int32_t v = 0; v < n; ++v) {
            // Roughly uniform: each value near 60 times, never far off.
            EXPECT_GT(seen[static_cast<size_t>(v)], 20) << n << " value " << v;
            EXPECT_LT(seen[static_cast<size_t>(v)], 120) << n << " value " << v;
        }
    }
    // Large ranges too.
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = Random(*g, INT_MAX);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, NoRangeGivesZero) {
    auto g = std::make_unique<Game>();
    for (int32_t n : {0, -1, INT_MIN}) EXPECT_EQ(Random(*g, n), 0) << n;
}

TEST(Random, TheSeedDecidesTheSequence) {
    auto a = std::make_unique<Game>(), b = std::make_unique<Game>(), c = std::make_unique<Game>();
    SeedRandom(a->Random, 77);
    SeedRandom(b->Random, 77);
    SeedRandom(c->Random, 78);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        // Each game draws once per round to stay in step; with 2^30 possible values, chance
        // matches between different seeds are very rare.
        const int32_t x = Random(*a, 1 << 30);
        EXPECT_EQ(x, Random(*b, 1 << 30));
        differ += x != Random(*c, 1 << 30) ? 1 : 0;
    }
    EXPECT_GT(differ, 95);
}
