// The sprite sheet as one game sees it. Every game shares one prepared sheet,
// read-only; The Wall and Wipe Out draw their tiles into a playfield that
// lies on that sheet, so each game keeps its own copy of the playfield
// (Game::WallPicture) and every read of the sheet takes that rectangle from
// the game's copy instead.
#pragma once

#include "state/game.h"

// The sheet's pixel at (x, y) as this game sees it; (x, y) must lie on the sheet.
Colour SpriteSheetPixel(const Game& g, int x, int y);

// Copies a w x h block of the sheet, as this game sees it, to dst; clipped
// like CopyBlock. Masked: pure black source pixels leave dst unchanged.
void CopyFromSpriteSheet(const Game& g, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy,
                         bool masked);

// Gives the game a fresh playfield: the one painted on the shared sheet.
void ResetWallPicture(Game& g);
