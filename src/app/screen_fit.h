// Whole-factor scaling of the 292 x 232 window, the zoomed copy of the screen
// into a window's pixels; plain arithmetic, so it
// can be checked without a display.
#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

#include "base/bitmap.h"
#include "state/game.h"

constexpr int kWindowWidth = 292;   // the screen plus a one-pixel black border
constexpr int kWindowHeight = 232;

// The largest factor (1..6) whose window stays within about half the screen's
// height, all in physical pixels.
int DefaultZoom(int screenPhysicalHeight);

// The largest factor (1..6) whose window fits into the screen's available
// area, all in physical pixels.
int MaxZoom(QSize availablePhysical);

// Largest factor (at least 1, at most 6) at which the 290 x 230 screen fits
// into the area (full screen).
int FitZoom(QSize areaPhysical);

// Where the 290 x 230 screen goes, in physical pixels, inside an area of the
// given size: scaled by zoom and centred (the window's border and full
// screen's black bars are what is left around it).
QRect ScreenTarget(QSize areaPhysical, int zoom);

// The whole 290 x 230 screen, in screen pixels.
constexpr QRect kWholeScreen(0, 0, kScreenWidth, kScreenHeight);

// Writes the part of the screen (in screen pixels) into a 32-bit picture (row
// stride in pixels) whose screen has its top-left corner at (left, top),
// every pixel as a zoom x zoom block: each row is widened once and the
// widened row copied zoom - 1 times. Pixels are written opaque (alpha 0xFF).
// Whatever falls outside width x height is cut off; nothing is allocated.
void DrawZoomed(const Bitmap& screen, uint32_t* pixels, int width, int height, int stride,
                int left, int top, int zoom, const QRect& part = kWholeScreen);

// The window's rectangle, in its own (logical) coordinates at the ratio dpr,
// that holds every physical pixel of the blocks of a part of the screen drawn
// at zoom with its picture at target (physical): rounded outwards, so that it
// still holds them once the window system rounds it to physical pixels.
QRect LogicalCover(const QRect& part, const QRect& target, int zoom, qreal dpr);

// The screen pixels whose blocks reach into a rectangle of the window
// (logical coordinates); empty when it misses the picture.
QRect ScreenPartUnder(const QRect& logical, const QRect& target, int zoom, qreal dpr);
