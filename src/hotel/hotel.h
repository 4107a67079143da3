// The hotel's scenes: title, ready, game over, corridor, lift, capture, and
// the way through a door and back.
#pragma once

#include "state/game.h"

// Title (600), ready (602), game over (601).
void TitleInput(Game& g);
void TitleUpdate(Game& g);
void ReadyUpdate(Game& g);
void GameOverUpdate(Game& g);

// Corridor (0), caught (1), lift (502 up with step -1, 503 down with step +1).
void CorridorInput(Game& g);
void CorridorUpdate(Game& g);
// Hero and enemies at their start positions, after one corridor step.
void ResetCorridor(Game& g);
void MoveEnemies(Game& g);
void LiftUpdate(Game& g, int32_t step);
void CaughtUpdate(Game& g);

// Door opening (2), get ready (3), subgame over (500), back in the corridor (501).
void DoorOpenUpdate(Game& g);
void GetReadyUpdate(Game& g);
void SubgameOverUpdate(Game& g);
void ReturnUpdate(Game& g);
