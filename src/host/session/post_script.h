// A key script played into a session: each frame's lines posted as the
// events they stand for (events/script_input.h), as dorb-sim, the page's
// test hooks and the tests drive the session from a script.
#pragma once

#include <cstddef>
#include <vector>

#include "host/events/key_script.h"

class Session;

// Posts the script's lines of this frame to the session (in file order). The
// script is in frame order (as ParseScript returns it); cursor starts at 0
// and frames are given in order.
void PostScriptFrame(Session& session, const std::vector<ScriptEvent>& script, size_t& cursor, int frame);
