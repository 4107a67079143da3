// What each key-script line means, once for every reader of scripts: the
// input events the line stands for, in order. dorb-sim and the page's test
// hooks post them to a session (session/post_script.h); the replay player,
// whose recorded runs hold only keys, restarts, About openings and pokes,
// applies them to a game of its own.
#pragma once

#include <vector>

#include "host/events/input_event.h"
#include "host/events/key_script.h"

// The events of one line, in order.
std::vector<InputEvent> InputOfScriptLine(const ScriptEvent& line);
