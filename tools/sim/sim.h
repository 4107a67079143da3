// dorb-sim: runs the game without a window, driven by a key script, and
// writes a JSON trace, PNG frames or the painted sheets.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/events/key_script.h"
#include "state/game.h"

// The most frames --png-frames may name in all, and the largest key script.
constexpr size_t kMostPngFrames = 100000;
constexpr size_t kMostKeyScriptBytes = 16 * 1024 * 1024;

// Parses "1,5,10-20" into frame numbers; nullopt on a malformed list or one
// naming more than kMostPngFrames frames, with the reason in error.
std::optional<std::set<int>> ParseFrameList(const std::string& text, std::string* error = nullptr);

// One trace line (without the line break) for the game after a frame;
// without sounds it leaves out the "sounds" field (the frame's sound events).
std::string TraceLine(const Game& g, int frame, bool sounds = true);
