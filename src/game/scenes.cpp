// The scene table: which input and update step each scene code runs. The
// subgames come from their own table and share one update step.
#include <algorithm>

#include "game/frame.h"
#include "hotel/hotel.h"
#include "hotel/rooms.h"
#include "museum/museum.h"
#include "state/invariants.h"
#include "subgames/subgame_table.h"

namespace {

using Step = void (*)(Game&);

// One row ties a scene code to the plain functions that run it. Rows are matched by code, so their
// order in the table has no effect.
struct SceneSteps {
    int32_t code;
    Step input;   // nullptr: the scene ignores the keyboard
    Step update;
};

// The table holds bare function pointers taking only the Game, so these two wrappers fix the
// direction LiftUpdate needs: -1 for up, +1 for down.
void LiftUpUpdate(Game& g) { LiftUpdate(g, -1); }
void LiftDownUpdate(Game& g) { LiftUpdate(g, +1); }

const SceneSteps kScenes[] = {
    {kSceneCorridor, CorridorInput, CorridorUpdate},
    {kSceneCaught, nullptr, CaughtUpdate},
    {kSceneDoorOpening, nullptr, DoorOpenUpdate},
    {kSceneGetReady, nullptr, GetReadyUpdate},
    {kSceneBarIntro, nullptr, BarIntroUpdate},
    {kSceneBar, BarInput, BarUpdate},
    {kSceneBarOver, nullptr, BarOverUpdate},
    {kSceneToilet, nullptr, SideRoomUpdate},
    {kSceneBroomCupboard, nullptr, SideRoomUpdate},
    {kSceneNightmare, nullptr, NightmareUpdate},
    {kSceneSubgameOver, nullptr, SubgameOverUpdate},
    {kSceneReturn, nullptr, ReturnUpdate},
    {kSceneLiftUp, nullptr, LiftUpUpdate},
    {kSceneLiftDown, nullptr, LiftDownUpdate},
    {kSceneTitle, TitleInput, TitleUpdate},
    {kSceneGameOver, nullptr, GameOverUpdate},
    {kSceneReady, nullptr, ReadyUpdate},
    {kSceneMuseum, MuseumInput, MuseumUpdate},
};

// Returns the first row with the code, so a second row for the same code would never be reached.
// The pointer stays valid because the table is static.
const SceneSteps* Find(int32_t code) {
    for (const SceneSteps& s : kScenes) {
        if (s.code == code) return &s;
    }
    return nullptr;
}

}  // namespace

bool IsKnownScene(int32_t code) { return Find(code) != nullptr || IsSubgameScene(code); }

// Reports the first problem found: the scratch limits are looked at only when no field is out of
// range.
const char* GameOutOfBounds(const Game& g) {
    if (const char* field = GameFieldOutOfRange(g)) return field;
    return ScratchOutOfLimits(g);
}

// The subgame table is asked first, so a code in both tables would run as a subgame. An unknown
// code gives an empty pair.
SceneStepPair GameSceneSteps(int32_t code) {
    if (const SubgameRow* row = FindSubgame(code)) return {row->Input, SubgameUpdate};
    const SceneSteps* s = Find(code);
    if (!s) return {};
    return {s->input, s->update};
}

// Sorted by code, so the result does not depend on the order of either table; a code in both would
// appear twice.
std::vector<int32_t> KnownScenes() {
    std::vector<int32_t> codes;
    for (const SceneSteps& s : kScenes) codes.push_back(s.code);
    for (const SubgameRow& row : Subgames()) codes.push_back(row.Scene);
    std::sort(codes.begin(), codes.end());
    return codes;
}
