// The door table: what a fill holds whatever the shuffle, the order in which
// it is laid out and swapped, which door the hero stands at, marking doors
// used, and the two cheat modes that act here.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "state/doors.h"
#include "state/helpers.h"
#include "state/random.h"
#include "subgames/subgame_table.h"

namespace {

std::map<int32_t, int> Count(const Game& g) {
    std::map<int32_t, int> n;
    for (int c = 0; c < kDoorColumns; ++c)
        for (int f = 0; f < kDoorFloors; ++f) ++n[g.Doors[c][f]];
    return n;
}

std::map<int32_t, int> FreshFill() {
    std::map<int32_t, int> n;
    for (int32_t scene = 4; scene <= 17; ++scene) n[scene] = 1;
    n[100] = n[103] = n[104] = n[105] = 1;
    n[600] = 6;
    return n;
}

void PutHero(Game& g, int32_t x, int32_t y) {
    g.Sprites[1].X = x;
    g.Sprites[1].Y = y;
}

// Every entry a different number, so a read tells which entry it was.
void NumberTheDoors(Game& g) {
    for (int c = 0; c < kDoorColumns; ++c)
        for (int f = 0; f < kDoorFloors; ++f) g.Doors[c][f] = 1000 + 10 * c + f;
}

}  // namespace

TEST(ShuffleDoors, EveryFillHoldsEachContentTheRightNumberOfTimes) {
    bool someShuffled = false;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        auto g = std::make_unique<Game>();
        SeedRandom(g->Random, seed);
        g->DoorsLeft = 3;
        g->Doors[2][2] = 42;  // leftovers of cheat mode 5 are replaced
        ShuffleDoors(*g, SubgameScenes());
        EXPECT_EQ(Count(*g), FreshFill()) << "seed " << seed;
        EXPECT_EQ(g->DoorsLeft, 24);
        // Unshuffled, floor 0 would hold 4..9 in order.
        for (int c = 0; c < kDoorColumns; ++c) someShuffled |= g->Doors[c][0] != 4 + c;
    }
    EXPECT_TRUE(someShuffled) << "the 51 swaps never moved anything";
}

TEST(ShuffleDoors, SameSeedSameTableAndRefillsDiffer) {
    auto a = std::make_unique<Game>();
    auto b = std::make_unique<Game>();
    SeedRandom(a->Random, 99);
    SeedRandom(b->Random, 99);
    ShuffleDoors(*a, SubgameScenes());
    ShuffleDoors(*b, SubgameScenes());
    EXPECT_EQ(0, std::memcmp(a->Doors, b->Doors, sizeof a->Doors));
    // The generator moves on: a refill of the same game is another shuffle.
    ShuffleDoors(*b, SubgameScenes());
    EXPECT_NE(0, std::memcmp(a->Doors, b->Doors, sizeof a->Doors));
}

TEST(ShuffleDoors, CheatModeFourPutsTheMuseumEverywhere) {
    auto g = std::make_unique<Game>();
    g->CheatMode = 4;
    for (int fill = 0; fill < 3; ++fill) {
        ShuffleDoors(*g, SubgameScenes());
        EXPECT_EQ(Count(*g), (std::map<int32_t, int>{{kDoorMuseum, 24}}));
        EXPECT_EQ(g->DoorsLeft, 24);
    }
    g->CheatMode = 0;
    ShuffleDoors(*g, SubgameScenes());
    EXPECT_EQ(Count(*g), FreshFill());
}

TEST(DoorAtHero, SectionsMapToColumnsAndFloorsAre101High) {
    struct Case {
        int32_t x, y;
        int column, floor;
    } cases[] = {
        {0, 0, 0, 0},     {99, 100, 0, 0},  {100, 101, 1, 1}, {250, 202, 2, 2},
        {299, 303, 2, 3}, {350, 403, 3, 3},  // the lift section reads column 3
        {400, 50, 3, 0},  {499, 150, 3, 1}, {500, 250, 4, 2}, {699, 350, 5, 3},
        {-99, -100, 0, 0},  // truncation toward zero keeps a hero just off the left edge on column 0
    };
    auto g = std::make_unique<Game>();
    NumberTheDoors(*g);
    for (const Case& c : cases) {
        PutHero(*g, c.x, c.y);
        EXPECT_EQ(DoorAtHero(*g), 1000 + 10 * c.column + c.floor) << c.x << "," << c.y;
    }
}

TEST(DoorAtHero, HeroOffThePictureReadsNoDoorAndMarksNothing) {
    const struct {
        int32_t x, y;
    } places[] = {{700, 50}, {799, 50}, {-100, 50}, {50, 404},       {50, -101},
                  {INT_MAX, 0}, {INT_MIN, 0}, {0, INT_MAX},  {0, INT_MIN}, {INT_MIN, INT_MAX}};
    auto g = std::make_unique<Game>();
    NumberTheDoors(*g);
    int32_t before[kDoorColumns][kDoorFloors];
    std::memcpy(before, g->Doors, sizeof before);
    for (const auto& p : places) {
        PutHero(*g, p.x, p.y);
        EXPECT_EQ(DoorAtHero(*g), kDoorUsed) << p.x << "," << p.y;
        g->DoorsLeft = 10;
        MarkDoorUsed(*g);
        EXPECT_EQ(g->DoorsLeft, 10) << p.x << "," << p.y;
        EXPECT_EQ(0, std::memcmp(before, g->Doors, sizeof before)) << p.x << "," << p.y;
    }
}

TEST(MarkDoorUsed, UsesUpTheHerosDoorOnly) {
    auto g = std::make_unique<Game>();
    ShuffleDoors(*g, SubgameScenes());
    const auto fill = Count(*g);
    PutHero(*g, 520, 210);  // section 5, floor 2: column 4
    const int32_t content = g->Doors[4][2];
    MarkDoorUsed(*g);
    EXPECT_EQ(g->Doors[4][2], kDoorUsed);
    EXPECT_EQ(DoorAtHero(*g), kDoorUsed);
    EXPECT_EQ(g->DoorsLeft, 23);
    auto after = Count(*g);
    EXPECT_EQ(after[kDoorUsed], 1);
    EXPECT_EQ(after[content], fill.at(content) - 1);
    // Using every door counts down to zero.
    for (int32_t x : {50, 150, 250, 450, 550, 650})
        for (int32_t y : {50, 150, 250, 350}) {
            PutHero(*g, x, y);
            if (DoorAtHero(*g) != kDoorUsed) MarkDoorUsed(*g);
        }
    EXPECT_EQ(g->DoorsLeft, 0);
    EXPECT_EQ(Count(*g), (std::map<int32_t, int>{{kDoorUsed, 24}}));
}

TEST(MarkDoorUsed, CheatModeOneNeverUsesADoor) {
    auto g = std::make_unique<Game>();
    ShuffleDoors(*g, SubgameScenes());
    g->CheatMode = 1;
    for (int32_t x : {50, 150, 250, 450, 550, 650})
        for (int32_t y : {50, 150, 250, 350}) {
            PutHero(*g, x, y);
            const int32_t content = DoorAtHero(*g);
            MarkDoorUsed(*g);
            MarkDoorUsed(*g);
            EXPECT_EQ(DoorAtHero(*g), content);
        }
    EXPECT_EQ(g->DoorsLeft, 24);
    EXPECT_EQ(Count(*g), FreshFill());
}

TEST(ShuffleDoors, FillIsLaidOutByFloorsAndSwappedInTheDrawOrder) {
    // The table before the shuffle, floor by floor, columns left to right.
    const int32_t unshuffled[4][6] = {
        {4, 5, 6, 7, 8, 9},
        {10, 11, 12, 13, 14, 15},
        {16, 17, 100, 103, 104, 105},
        {600, 600, 600, 600, 600, 600},
    };
    for (uint64_t seed = 0; seed < 12; ++seed) {
        auto shuffled = std::make_unique<Game>();
        auto replay = std::make_unique<Game>();
        SeedRandom(shuffled->Random, seed);
        SeedRandom(replay->Random, seed);
        ShuffleDoors(*shuffled, SubgameScenes());

        // The same draws from the same generator: two columns, then two
        // floors, 51 times; door (a, c) trades places with door (b, d).
        struct Swap { int a, b, c, d; };
        std::vector<Swap> swaps;
        for (int n = 0; n < 51; ++n) {
            Swap s;
            s.a = Random(*replay, 6);
            s.b = Random(*replay, 6);
            s.c = Random(*replay, 4);
            s.d = Random(*replay, 4);
            swaps.push_back(s);
        }
        // Where each door's content came from, followed backwards through
        // the swaps from its last place to its place in the fill.
        int32_t want[6][4];
        for (int c = 0; c < 6; ++c)
            for (int f = 0; f < 4; ++f) {
                int col = c, floor = f;
                for (auto s = swaps.rbegin(); s != swaps.rend(); ++s) {
                    if (col == s->a && floor == s->c) { col = s->b; floor = s->d; }
                    else if (col == s->b && floor == s->d) { col = s->a; floor = s->c; }
                }
                want[c][f] = unshuffled[floor][col];
            }
        for (int c = 0; c < 6; ++c)
            for (int f = 0; f < 4; ++f)
                EXPECT_EQ(shuffled->Doors[c][f], want[c][f])
                    << "seed " << seed << " column " << c << " floor " << f;
        // Nothing more is drawn: both generators are at the same place.
        EXPECT_EQ(Random(*shuffled, 1000000), Random(*replay, 1000000)) << "seed " << seed;
    }
}
