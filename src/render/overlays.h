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

// The overlay of the current scene (nothing for scenes without one), drawn
// over the background and under the sprites.
void DrawSceneOverlay(Game& g);
// What the current scene draws over its sprites (nothing for most scenes).
void DrawSceneFrontOverlay(Game& g);

// A screen rectangle; empty when w or h is 0.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The part of the screen the scene's overlay always covers with plain
// copies (the television picture, a scrolling strip): whatever the
// background put there is overwritten, so the renderer skips copying it.
ScreenRect OverlayCoveredRect(int32_t scene);
