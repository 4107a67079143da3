// The overlay each scene draws between the background and the sprites.
#pragma once

#include "state/game.h"

void DrawDoorOpening(Game& g);
void DrawLiftDoors(Game& g);
void DrawTvWindow(Game& g, int srcX, int srcY);
void DrawScrollStrip(Game& g, int srcX, int srcY, int width, int height, int dstX, int dstY,
                     const Bitmap& sheet);
void DrawGrid(Game& g);
void DrawStars(Game& g, bool move);
void DrawSideRoomPicture(Game& g, int srcX, int srcY, int cut);
void DrawLogo(Game& g);
void DrawMuseumPicture(Game& g, int srcX, int srcY, int height, int width, int dstX, int dstY);

// The overlay of the current scene (nothing for scenes without one).
void DrawSceneOverlay(Game& g);
