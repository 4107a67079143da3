// Turning held keys into the frame's key flags.
#include "app/held_keys.h"

#include <Qt>

Keys HeldKeys::Poll() const {
    Keys k;
    k.Left = IsHeld(Qt::Key_Left);
    k.Right = IsHeld(Qt::Key_Right);
    k.Up = IsHeld(Qt::Key_Up);
    k.Down = IsHeld(Qt::Key_Down);
    k.Fire = IsHeld(Qt::Key_Space);
    return k;
}
