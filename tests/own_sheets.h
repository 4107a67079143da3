// A game that draws from sheets the test paints itself, instead of the
// game's shared artwork. Not copyable: the game points at its own members.
#pragma once

#include "state/game.h"

struct OwnSheetsGame : Game {
    Bitmap OwnBack;
    Bitmap OwnSprites;
    OwnSheetsGame() {
        BackSheet = &OwnBack;
        SpriteSheet = &OwnSprites;
    }
    OwnSheetsGame(const OwnSheetsGame&) = delete;
    OwnSheetsGame& operator=(const OwnSheetsGame&) = delete;
};
