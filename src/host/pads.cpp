// A pad's reading to the moves it holds.
#include "host/pads.h"

Keys PadFlags(const PadReading& pad) {
    return Keys{pad.DpadLeft || pad.StickX < -kStickDeadZone, pad.DpadRight || pad.StickX > kStickDeadZone,
                pad.DpadUp || pad.StickY < -kStickDeadZone, pad.DpadDown || pad.StickY > kStickDeadZone,
                pad.A || pad.B};
}
