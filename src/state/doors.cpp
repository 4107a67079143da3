// The door table.
#include "state/doors.h"

#include <utility>

namespace {

// Column and floor of the door in front of the hero, or false when the hero
// stands where no door of the table is (only possible off the hotel picture).
bool HeroDoor(const Game& g, int& column, int& floor) {
    const Sprite& hero = g.Sprites[1];
    const int32_t section = hero.X / 100;
    column = section <= 3 ? section : section - 1;
    floor = hero.Y / 101;
    return column >= 0 && column < kDoorColumns && floor >= 0 && floor < kDoorFloors;
}

}  // namespace

void ShuffleDoors(Game& g) {
    g.DoorsLeft = 24;
    for (int i = 0; i < 24; ++i) {
        int32_t content;
        if (g.CheatMode == 4) content = kDoorMuseum;
        else if (i <= 13) content = i + 4;
        else if (i == 14) content = 100;
        else if (i <= 17) content = 103 + (i - 15);
        else content = kDoorMuseum;
        g.Doors[i % 6][i / 6] = content;
    }
    for (int n = 0; n < 51; ++n) {
        const int a = Random(g, 6);
        const int b = Random(g, 6);
        const int c = Random(g, 4);
        const int d = Random(g, 4);
        std::swap(g.Doors[a][c], g.Doors[b][d]);
    }
}

int32_t DoorAtHero(const Game& g) {
    int column, floor;
    if (!HeroDoor(g, column, floor)) return kDoorUsed;
    return g.Doors[column][floor];
}

void MarkDoorUsed(Game& g) {
    if (g.CheatMode == 1) return;
    int column, floor;
    if (!HeroDoor(g, column, floor)) return;
    g.Doors[column][floor] = kDoorUsed;
    g.DoorsLeft = g.DoorsLeft - 1;
}
