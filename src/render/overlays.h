// The overlay each scene draws between the background and the sprites.
#pragma once

#include "render/tv_picture.h"
#include "state/game.h"

void DrawDoorOpening(const Game& g, Bitmap& out);
void DrawLiftDoors(const Game& g, Bitmap& out);
void DrawTvWindow(const Game& g, Bitmap& out, int srcX, int srcY);
void DrawScrollStrip(const Game& g, Bitmap& out, int srcX, int srcY, int width, int height, int dstX, int dstY,
                     const Bitmap& sheet);
void DrawGrid(const Game& g, Bitmap& out);
void DrawStars(const Game& g, Bitmap& out);
void DrawSideRoomPicture(const Game& g, Bitmap& out, int srcX, int srcY, int cut);
void DrawLogo(const Game& g, Bitmap& out);
void DrawMuseumPicture(const Game& g, Bitmap& out, int srcX, int srcY, int height, int width, int dstX, int dstY);

// The overlays read the game and draw into out; drawing never changes the
// game (the stars move in the frame's update).

// The overlay of the current scene (nothing for scenes without one), drawn
// over the background and under the sprites; tv: the scene's television
// picture, nullptr for a scene that has none.
void DrawSceneOverlay(const Game& g, Bitmap& out, const TvPictureSpec* tv);
// What the current scene draws over its sprites (nothing for most scenes).
void DrawSceneFrontOverlay(const Game& g, Bitmap& out);

// A screen rectangle; empty when w or h is 0.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The part of the screen the scene's overlay always covers with plain
// copies (the television picture, a scrolling strip): whatever the
// background put there is overwritten, so the renderer skips copying it.
ScreenRect OverlayCoveredRect(int32_t scene, const TvPictureSpec* tv);
// As above, and in the museum the page's picture, which depends on the page.
ScreenRect OverlayCoveredRect(const Game& g, const TvPictureSpec* tv);
