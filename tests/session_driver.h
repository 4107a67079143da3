// The session driven in tests as a front end drives it: through Post and
// Tick only, one small call per kind of event.
#pragma once

#include <string>

#include "host/events/input_event.h"
#include "host/session/session.h"

inline SessionUpdate Press(Session& s, const std::string& key, bool alt = false) {
    return s.Post(input::KeyDown(key, alt));
}
inline SessionUpdate Release(Session& s, const std::string& key) { return s.Post(input::KeyUp(key)); }
inline SessionUpdate Choose(Session& s, MenuAction a) { return s.Post(input::Chosen(a)); }
inline SessionUpdate PadPress(Session& s, const std::string& button) { return s.Post(input::PadDown(button)); }
// One frame at once, as RetroArch and dorb-sim step; true when one was stepped.
inline bool Step(Session& s) { return s.Tick(kFrameDueNow).Stepped; }
// One frame with the moves a script holds.
inline bool Step(Session& s, const Keys& moves) {
    s.Post(input::ScriptMoves(moves));
    return Step(s);
}
// What an update asks the front end to do, the Change bits of the asks alone.
inline uint32_t Asked(const SessionUpdate& u) {
    return u.Changes & (kAskMenu | kAskCloseMenu | kAskAbout | kAskFullScreen | kAskZoomIn | kAskZoomOut | kAskQuit);
}
// A pad whose D-pad and fire button hold these moves.
inline PadReading PadHolding(const Keys& k) {
    PadReading r;
    r.Set(PadButton::DpadLeft, k.Left);
    r.Set(PadButton::DpadRight, k.Right);
    r.Set(PadButton::DpadUp, k.Up);
    r.Set(PadButton::DpadDown, k.Down);
    r.Set(PadButton::A, k.Fire);
    return r;
}
