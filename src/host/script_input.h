// What each key-script line means, once for every reader of scripts: the
// input events the line stands for, posted in order. dorb-sim and the page's
// test hooks post them to a session; the replay player, whose recorded runs
// hold only keys, restarts, About openings and pokes, applies them to a game
// of its own.
#pragma once

#include <vector>

#include "host/input_event.h"
#include "host/key_script.h"

class Session;

// The events of one line, in order.
std::vector<InputEvent> InputOfScriptLine(const ScriptEvent& line);

// Posts the script's lines of this frame to the session (in file order). The
// script is in frame order (as ParseScript returns it); cursor starts at 0
// and frames are given in order.
void PostScriptFrame(Session& session, const std::vector<ScriptEvent>& script, size_t& cursor, int frame);
