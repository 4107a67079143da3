// The steps of the fourteen subgames, scenes 4 to 17; their rows in the
// subgame table (subgame_table.cpp) put them together with the shared frame.
// Input reads the keys; SetUp places the objects on the first update; Play
// runs the rules on every update after it.
#pragma once

#include <cstddef>
#include <span>

#include "state/game.h"

// One of a subgame's scratch numbers (an index into SceneFlags) and the
// values its rules can give it. The rules rely on them (one picks a sprite
// slot), so a saved state holding another was made by hand and is refused.
struct ScratchLimit {
    size_t Flag;
    int32_t Least, Most;
    const char* What;  // what the number is, to name in the refusal
};
// A subgame's limits, in its own file beside the names of its numbers.
using ScratchLimits = std::span<const ScratchLimit> (*)();

void TurkInput(Game& g);
void TurkSetUp(Game& g);
void TurkPlay(Game& g);
void StarDustInput(Game& g);
void StarDustSetUp(Game& g);
void StarDustPlay(Game& g);
void ReflexInput(Game& g);
void ReflexSetUp(Game& g);
void ReflexPlay(Game& g);
void WildWaffersInput(Game& g);
void WildWaffersSetUp(Game& g);
void WildWaffersPlay(Game& g);
void ResQInput(Game& g);
void ResQSetUp(Game& g);
void ResQPlay(Game& g);
void RedBalloonsInput(Game& g);
void RedBalloonsSetUp(Game& g);
void RedBalloonsPlay(Game& g);
std::span<const ScratchLimit> RedBalloonsScratch();
void EggieChuckInput(Game& g);
void EggieChuckSetUp(Game& g);
void EggieChuckPlay(Game& g);
void JayWalkInput(Game& g);
void JayWalkSetUp(Game& g);
void JayWalkPlay(Game& g);
std::span<const ScratchLimit> JayWalkScratch();
void LaserTumboInput(Game& g);
void LaserTumboSetUp(Game& g);
void LaserTumboPlay(Game& g);
void HillsAreAliveInput(Game& g);
void HillsAreAliveSetUp(Game& g);
void HillsAreAlivePlay(Game& g);
void OutlandInput(Game& g);
void OutlandSetUp(Game& g);
void OutlandPlay(Game& g);
void TheWallInput(Game& g);
void TheWallSetUp(Game& g);
void TheWallPlay(Game& g);
void WipeOutInput(Game& g);
void WipeOutSetUp(Game& g);
void WipeOutPlay(Game& g);
void ScoutInput(Game& g);
void StartScoutWave(Game& g);  // its set-up: also the start of every wave
void ScoutPlay(Game& g);
