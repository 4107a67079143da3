// Game pads as every front end reads them: one pad's buttons and left stick
// at one moment, and the moves they hold. The desktop reads pads through
// SDL's game controllers, the page through the Gamepad API's standard
// layout; both hand the same reading here, so a pad plays alike in both.
#pragma once

#include "state/game.h"

// How far the left stick must lean along an axis (of 32767) before it counts
// as a direction: a worn stick resting slightly off centre moves nothing,
// and a stick pushed between two directions gives the diagonal.
constexpr int kStickDeadZone = 10000;

// One pad as read at one moment: the buttons that play and the left stick.
struct PadReading {
    bool DpadLeft = false, DpadRight = false, DpadUp = false, DpadDown = false;
    bool A = false, B = false;
    int StickX = 0;  // -32768 (left) .. 32767 (right)
    int StickY = 0;  // -32768 (up) .. 32767 (down)
};

// D-pad and left stick move, A and B fire.
Keys PadFlags(const PadReading& pad);
