// The small operations every scene calls: scene changes, sprite slots, the
// view, the caption and counters, and the three geometry tests.
#pragma once

#include <string>

#include "state/game.h"

// Changes the scene. Coming into the hotel itself (the corridor, a door, the
// lift, the bar or a side room) from anywhere else raises HotelShown, the
// cue of the hotel's music.
void SetScene(Game& g, int32_t code, int32_t tick);
bool IsHotelScene(int32_t code);
// Writes all fields of a slot but its text: a slot that holds a text keeps it.
void PlaceSprite(Game& g, int slot, int32_t x, int32_t y, int32_t col, int32_t row,
                 uint8_t visible, bool inWorld);
// Empties slots 0..30 (slot 31 is left alone) and puts the view at (0, 0);
// Col and Row keep their values.
void ClearSprites(Game& g);
// Switches the view to area 0 (hotel, the saved corridor view), 1 (television
// room), 2 (title backdrop and bar) or 3 (side-room wall).
void SetView(Game& g, int32_t area);
void ShowCaption(Game& g, const std::string& text);
void SetLives(Game& g, int32_t n);
void SetScore(Game& g, int32_t n);

// Box A at (ax, ay) of height ah and width aw against box B likewise; note
// heights come before widths. The inset is added once on the near edge and
// subtracted twice on the far one.
bool BoxesOverlap(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t ah, int32_t aw,
                  int32_t bh, int32_t bw, int32_t insetX, int32_t insetY);
// Keeps a w x h object inside the area; the upper bound is applied last.
void ClampToArea(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t& x, int32_t& y,
                 int32_t w, int32_t h);
// True when every pixel on the outline of the square (x, y)-(x + n, y + n) of
// the prepared sprite sheet has the colour, given as 0x00BBGGRR. A pixel
// outside the sheet never has the colour. True for n < 0.
bool EdgesAllColour(const Game& g, int32_t x, int32_t y, int32_t n, uint32_t colourBgr);
