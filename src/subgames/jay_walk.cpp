// Jay Walk: a little man crosses a three-lane road to whichever girl is
// waiting in her corner box; a car that touches him runs him over, carries
// him off to the left and ends the game.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

constexpr int kMan = 11;
constexpr int kGirlTopLeft = 24;
constexpr int kManCarriedTo = 33;

// SceneFlags: [0] which girl waits (0 top left, 1 bottom right), [1] 1 once
// a car has run the man over.
constexpr size_t kWaitingGirl = 0;
constexpr ScratchLimit kScratch[] = {{kWaitingGirl, 0, 1, "the waiting girl"}};
constexpr size_t kRunOver = 1;

struct Car {
    int slot;
    int lane;  // Y
    int startX;
    GridCell cell;
};
// The outer lanes drive right two pixels a frame, the middle lane left one.
// The last car of each lane starts in the widest gap of its lane so that
// the four cars stay spread out as they wrap round (from 43, the lorry
// would wrap in 19 pixels behind the pink car and ride over it all game). Car 8 rides in
// slot 26, which this game leaves free (slot 20 is the time counter).
using namespace cells::jay_walk;
constexpr Car kCars[] = {
    {12, 70, 23, kGreenCar},  {13, 70, 53, kPinkCar},  {14, 70, 113, kGreenCar},  {15, 70, 153, kPinkCar},
    {16, 94, 193, kRoseCar}, {17, 94, 133, kLorry}, {18, 94, 73, kRoseCar},   {19, 94, 163, kLorry},
    {26, 118, 23, kGreenCar}, {21, 118, 53, kPinkCar}, {22, 118, 113, kGreenCar}, {23, 118, 153, kPinkCar},
};

bool InMiddleLane(int car) { return car >= 4 && car <= 7; }

// The traffic drives on, he walks, and the waiting girl waves.
void Cross(Game& g) {
    Sprite& man = g.Sprites[kMan];

    for (int i = 0; i < 12; ++i) {
        Sprite& car = g.Sprites[kCars[i].slot];
        if (InMiddleLane(i)) {
            car.X = car.X <= 25 ? 193 : car.X - 1;
        } else {
            car.X = car.X >= 189 ? 23 : car.X + 2;
        }
        if (BoxesOverlap({man.X, man.Y, 9, 21}, {car.X, car.Y, 26, 16}, {2, 2})) {
            if (g.SceneFlags[kRunOver] == 0) RaiseEvent(g, GameEvent::JayWalkRunOver);
            g.SceneFlags[kRunOver] = 1;
        }
    }

    const int waiting = kGirlTopLeft + g.SceneFlags[kWaitingGirl];
    const int other = kGirlTopLeft + 1 - g.SceneFlags[kWaitingGirl];
    g.Sprites[waiting].Col = cells::little_man::kGirl.Col + (g.SceneTick / 3) % 2;
    g.Sprites[other].Col = cells::little_man::kGirl.Col;
    const Sprite& girl = g.Sprites[waiting];
    if (BoxesOverlap({man.X, man.Y, 9, 21}, {girl.X, girl.Y, 9, 21})) {
        g.SceneFlags[kWaitingGirl] = 1 - g.SceneFlags[kWaitingGirl];
        RaiseEvent(g, GameEvent::JayWalkGirl);
        SetScore(g, g.Score + 10);
    }

    // The pictures follow the position before the move; a diagonal walk
    // shows the vertical one.
    if (g.VelX > 0) man.Col = cells::little_man::kRight.Col + (man.X / 2) % 2;
    if (g.VelX < 0) man.Col = cells::little_man::kLeft.Col + (man.X / 2) % 2;
    man.X += g.VelX;
    if (g.VelY < 0) man.Col = cells::little_man::kBack.Col + (man.Y / 2) % 2;
    if (g.VelY > 0) man.Col = cells::little_man::kFront.Col + (man.Y / 2) % 2;
    man.Y += g.VelY;
    ClampToPlayWindow(man.X, man.Y, 10, 22);
}

}  // namespace

void JayWalkInput(Game& g) {
    g.VelX = g.KeyLeft ? -2 : g.KeyRight ? 2 : 0;
    g.VelY = g.KeyUp ? -2 : g.KeyDown ? 2 : 0;
}

void JayWalkSetUp(Game& g) {
    PlaceSprite(g, kMan, {123, 147, cells::little_man::kLeft});
    for (const Car& c : kCars) PlaceSprite(g, c.slot, {c.startX, c.lane, c.cell});
    PlaceSprite(g, kGirlTopLeft, {34, 44, cells::little_man::kGirl});
    PlaceSprite(g, kGirlTopLeft + 1, {190, 151, cells::little_man::kGirl});
    g.SceneFlags[kWaitingGirl] = 0;
    g.SceneFlags[kRunOver] = 0;
}

void JayWalkPlay(Game& g) {
    if (g.SceneFlags[kRunOver] == 1) {
        // Run over: carried off to the left while the traffic stands still.
        Sprite& man = g.Sprites[kMan];
        if (man.X > kManCarriedTo) {
            man.X -= 10;
        } else {
            EndSubgameEarly(g);
        }
        return;
    }
    Cross(g);
}

std::span<const ScratchLimit> JayWalkScratch() { return kScratch; }
