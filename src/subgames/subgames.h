// The fourteen subgames played on the television, scenes 4 to 17.
#pragma once

#include "state/game.h"

void TurkInput(Game& g);
void TurkUpdate(Game& g);
void StarDustInput(Game& g);
void StarDustUpdate(Game& g);
void ReflexInput(Game& g);
void ReflexUpdate(Game& g);
void WildWaffersInput(Game& g);
void WildWaffersUpdate(Game& g);
void ResQInput(Game& g);
void ResQUpdate(Game& g);
void RedBalloonsInput(Game& g);
void RedBalloonsUpdate(Game& g);
void EggieChuckInput(Game& g);
void EggieChuckUpdate(Game& g);
void JayWalkInput(Game& g);
void JayWalkUpdate(Game& g);
void LaserTumboInput(Game& g);
void LaserTumboUpdate(Game& g);
void HillsAreAliveInput(Game& g);
void HillsAreAliveUpdate(Game& g);
void OutlandInput(Game& g);
void OutlandUpdate(Game& g);
void TheWallInput(Game& g);
void TheWallUpdate(Game& g);
void WipeOutInput(Game& g);
void WipeOutUpdate(Game& g);
void ScoutInput(Game& g);
void ScoutUpdate(Game& g);
