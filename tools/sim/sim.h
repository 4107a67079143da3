// dorb-sim: runs the game without a window, driven by a key script, and
// writes a JSON trace, PNG frames or the painted sheets.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/session.h"
#include "state/game.h"

struct ScriptEvent {
    // Key: a key pressed and let go (by the settings file's name); Menu: the
    // menu opened and an entry chosen; Tap: a click at a screen point.
    enum Kind { KeysHeld, Poke, Restart, Key, Menu, Tap } kind = KeysHeld;
    int frame = 0;
    Keys keys;
    std::string address;  // poke
    std::string value;    // poke
    std::string name;     // key: the key's name; menu: restart, pause or options
    int x = 0, y = 0;     // tap
};

// Parses a key script; on error returns nullopt and sets error to one line.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error);

// The most frames --png-frames may name in all, and the largest key script.
constexpr size_t kMostPngFrames = 100000;
constexpr size_t kMostKeyScriptBytes = 16 * 1024 * 1024;

// Parses "1,5,10-20" into frame numbers; nullopt on a malformed list or one
// naming more than kMostPngFrames frames, with the reason in error.
std::optional<std::set<int>> ParseFrameList(const std::string& text, std::string* error = nullptr);

// One trace line (without the line break) for the game after a frame.
std::string TraceLine(const Game& g, int frame);

// Latin-1 bytes to UTF-8, escaped for a JSON string.
std::string JsonString(const std::string& latin1);

// Applies the script's lines for this frame (pokes and restarts, in file
// order) and returns the keys held in it. The script is in frame order (as
// ParseScript returns it); cursor starts at 0 and frames are given in order.
Keys ApplyScriptFrame(Session& session, const std::vector<ScriptEvent>& script, size_t& cursor, int frame,
                      Keys held);
