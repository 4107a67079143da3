// The session's marks drawn over a copy of the game's screen, in the game's
// own font on black: PAUSED, the watched run's REPLAY and DEMO, and the
// title's game speed below 100%. Never drawn into the game's screen itself.
#pragma once

#include <string>

#include "base/bitmap.h"
#include "state/game.h"

// Draws a mark ("REPLAY", "DEMO") in the game's font on a black band along
// the top or bottom edge of a picture of the screen, clear of the score and
// the lives.
void DrawReplayMark(const Game& g, Bitmap& picture, const std::string& text);
// Draws the PAUSED sign, in the game's font on a black band across the
// middle, into a picture of the screen.
void DrawPausedSign(const Game& g, Bitmap& picture);
// Draws the title's mark of a game speed below 100%, in the top right corner.
void DrawSpeedMark(const Game& g, Bitmap& picture, int speedPercent);
