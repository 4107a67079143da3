// The steps of the fourteen subgames, scenes 4 to 17; their rows in the
// subgame table (subgame_table.cpp) put them together with the shared frame.
// Input reads the keys; SetUp places the objects on the first update; Play
// runs the rules on every update after it.
#pragma once

#include "state/game.h"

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
void EggieChuckInput(Game& g);
void EggieChuckSetUp(Game& g);
void EggieChuckPlay(Game& g);
void JayWalkInput(Game& g);
void JayWalkSetUp(Game& g);
void JayWalkPlay(Game& g);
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
