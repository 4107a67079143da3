// The scene table: which input and update step each scene code runs.
#include "game/frame.h"
#include "hotel/hotel.h"
#include "hotel/rooms.h"
#include "museum/museum.h"
#include "subgames/subgames.h"

namespace {

using Step = void (*)(Game&);

struct SceneSteps {
    int32_t code;
    Step input;   // nullptr: the scene ignores the keyboard
    Step update;
};

void LiftUpUpdate(Game& g) { LiftUpdate(g, -1); }
void LiftDownUpdate(Game& g) { LiftUpdate(g, +1); }

const SceneSteps kScenes[] = {
    {kSceneCorridor, CorridorInput, CorridorUpdate},
    {kSceneCaught, nullptr, CaughtUpdate},
    {kSceneDoorOpening, nullptr, DoorOpenUpdate},
    {kSceneGetReady, nullptr, GetReadyUpdate},
    {kSceneTurk, TurkInput, TurkUpdate},
    {kSceneStarDust, StarDustInput, StarDustUpdate},
    {kSceneReflex, ReflexInput, ReflexUpdate},
    {kSceneWildWaffers, WildWaffersInput, WildWaffersUpdate},
    {kSceneResQ, ResQInput, ResQUpdate},
    {kSceneRedBalloons, RedBalloonsInput, RedBalloonsUpdate},
    {kSceneEggieChuck, EggieChuckInput, EggieChuckUpdate},
    {kSceneJayWalk, JayWalkInput, JayWalkUpdate},
    {kSceneLaserTumbo, LaserTumboInput, LaserTumboUpdate},
    {kSceneHillsAreAlive, HillsAreAliveInput, HillsAreAliveUpdate},
    {kSceneOutland, OutlandInput, OutlandUpdate},
    {kSceneTheWall, TheWallInput, TheWallUpdate},
    {kSceneWipeOut, WipeOutInput, WipeOutUpdate},
    {kSceneScout, ScoutInput, ScoutUpdate},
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

const SceneSteps* Find(int32_t code) {
    for (const SceneSteps& s : kScenes) {
        if (s.code == code) return &s;
    }
    return nullptr;
}

}  // namespace

bool IsKnownScene(int32_t code) { return Find(code) != nullptr; }

SceneStepPair GameSceneSteps(int32_t code) {
    const SceneSteps* s = Find(code);
    if (!s) return {};
    return {s->input, s->update};
}

void RunInputStep(Game& g) {
    if (const Step input = GameSceneSteps(g.Scene).Input) input(g);
}

void RunUpdateStep(Game& g) {
    if (const Step update = GameSceneSteps(g.Scene).Update) update(g);
}
