// The door table.
#include "state/doors.h"

#include <utility>

#include "base/sheet_layout.h"
#include "state/slots.h"

namespace {

constexpr int kDoorCount = kDoorColumns * kDoorFloors;

// Column and floor of the door in front of the hero, or false when the hero
// stands where no door of the table is (only possible off the hotel picture).
bool HeroDoor(const Game& g, int& column, int& floor) {
    const Sprite& hero = g.Sprites[kHeroSlot];
    const int32_t section = hero.X / backsheet::kDoorPitch;
    column = section <= backsheet::kLiftSectionIndex ? section : section - 1;
    floor = hero.Y / backsheet::kFloorHeight;
    return column >= 0 && column < kDoorColumns && floor >= 0 && floor < kDoorFloors;
}

}  // namespace

void ShuffleDoors(Game& g, std::span<const int32_t> subgameScenes) {
    // The table before the shuffle, door by door along the top floor first:
    // the subgames, the bar, the side rooms, then the museum.
    const int32_t rooms[] = {kSceneBarIntro, kSceneToilet, kSceneBroomCupboard, kSceneNightmare};
    int i = 0;
    auto fill = [&g, &i](int32_t content) {
        if (i >= kDoorCount) return;
        g.Doors[i % kDoorColumns][i / kDoorColumns] = g.CheatMode == kCheatMuseum ? kDoorMuseum : content;
        ++i;
    };
    for (int32_t scene : subgameScenes) fill(scene);
    for (int32_t room : rooms) fill(room);
    while (i < kDoorCount) fill(kDoorMuseum);
    g.DoorsLeft = kDoorCount;
    for (int n = 0; n < 51; ++n) {
        const int a = Random(g, kDoorColumns);
        const int b = Random(g, kDoorColumns);
        const int c = Random(g, kDoorFloors);
        const int d = Random(g, kDoorFloors);
        std::swap(g.Doors[a][c], g.Doors[b][d]);
    }
}

int32_t DoorAtHero(const Game& g) {
    int column, floor;
    if (!HeroDoor(g, column, floor)) return kDoorUsed;
    return g.Doors[column][floor];
}

void MarkDoorUsed(Game& g) {
    if (g.CheatMode == kCheatDoorsStayOpen) return;
    int column, floor;
    if (!HeroDoor(g, column, floor)) return;
    g.Doors[column][floor] = kDoorUsed;
    g.DoorsLeft = g.DoorsLeft - 1;
}
