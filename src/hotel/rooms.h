// The bar minigame (100, 101, 102) and the side rooms (103, 104, 105).
#pragma once

#include "state/game.h"

void BarIntroUpdate(Game& g);
void BarInput(Game& g);
void BarUpdate(Game& g);
void BarOverUpdate(Game& g);

void SideRoomUpdate(Game& g);
void NightmareUpdate(Game& g);
