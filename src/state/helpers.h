// The small operations every scene calls: scene changes, sprite slots, the
// view, the caption and counters, and the three geometry tests.
#pragma once

#include <string>

#include "base/sheet_layout.h"
#include "state/game.h"

// Changes the scene. Coming into the hotel itself (the corridor, a door, the
// lift, the bar or a side room) from anywhere else raises HotelShown, the
// cue of the hotel's music.
void SetScene(Game& g, int32_t code, int32_t tick);
bool IsHotelScene(int32_t code);
// Where a slot goes and what it shows: the cell at (X, Y), seen unless
// Visible is 0 (a scene may keep a small non-zero state there), on the
// screen or, InWorld, in the world the view moves over.
struct SpritePlace {
    int32_t X = 0, Y = 0;
    GridCell Cell{};
    uint8_t Visible = 1;
    bool InWorld = false;
};
// Writes all fields of a slot but its text: a slot that holds a text keeps it.
void PlaceSprite(Game& g, int slot, const SpritePlace& place);
// Empties slots 0..30 (slot 31 is left alone) and puts the view at (0, 0);
// Col and Row keep their values.
void ClearSprites(Game& g);
// Switches the view to area 0 (hotel, the saved corridor view), 1 (television
// room), 2 (title backdrop and bar) or 3 (side-room wall).
void SetView(Game& g, int32_t area);
void ShowCaption(Game& g, const std::string& text);
void SetLives(Game& g, int32_t n);
void SetScore(Game& g, int32_t n);

// A box of the screen or the world: its top-left corner and its size.
struct Box {
    int32_t X = 0, Y = 0, W = 0, H = 0;
};
// How far in from a box's edges an overlap counts: added once on the near
// edges and subtracted twice on the far ones.
struct Inset {
    int32_t X = 0, Y = 0;
};
// True when the two boxes, each shrunk by the inset, touch or overlap.
bool BoxesOverlap(const Box& a, const Box& b, Inset inset = {});
// Keeps a w x h object inside the area; the upper bound is applied last.
void ClampToArea(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t& x, int32_t& y,
                 int32_t w, int32_t h);
// True when every pixel on the outline of the square (x, y)-(x + n, y + n) of
// the prepared sprite sheet has the colour, given as 0x00BBGGRR. A pixel
// outside the sheet never has the colour. True for n < 0.
bool EdgesAllColour(const Game& g, int32_t x, int32_t y, int32_t n, uint32_t colourBgr);
