// Key scripts: dorb-sim's input files and the body of every replay. One line
// per change: "FRAME KEYS" (the keys held from that frame on, any of L R U D
// F or "-"), "FRAME poke ADDRESS VALUE" (the About box's poke row), "FRAME
// restart" (the menu's Restart), "FRAME about" (the About box opened,
// which draws its first credit with the game's generator), "FRAME speed
// PERCENT" (the game speed from that frame on, 1 to 100), and for driving
// the session's screens: "FRAME key NAME" (a key pressed and let go, by the
// settings file's name), "FRAME pad BUTTON" (a pad button pressed and let
// go, by SDL's name or the options screen's label), "FRAME menu ENTRY" (the menu opened and restart,
// pause, options, hall (of fame) or daily (challenge) chosen) and "FRAME tap X Y" (a click at a screen point).
// Lines of one frame apply before its keys are read, in file order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/game.h"

struct ScriptEvent {
    enum Kind { KeysHeld, Poke, Restart, About, Key, Menu, Tap, Pad, Speed } kind = KeysHeld;
    int frame = 0;
    Keys keys;
    std::string address;  // poke
    std::string value;    // poke
    std::string name;     // key: the key's name; pad: the button's SDL name; menu: restart, pause, options, hall or daily
    int x = 0, y = 0;     // tap
    int percent = 100;    // speed
};

// Where a script file may come from: dorb-sim reads a pipe too; the game
// takes a regular file only, so that a FIFO without a writer cannot hold
// its start.
enum class ScriptSource { FileOrPipe, RegularFile };

// Reads a script or replay file, outside input, of at most `most` bytes;
// what names it in messages ("key script", "replay"). On failure false with
// one line in error.
bool ReadScriptFile(const std::string& path, const std::string& what, size_t most, ScriptSource source,
                    std::string& text, std::string& error);

// Parses a key script; on error returns nullopt and sets error to one line.
// The events come back in frame order, file order within a frame.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error);

// A frame number of a script line: 1 to 999999999, digits only.
bool ParseScriptFrame(const std::string& s, int& out);

// The KEYS word of a line for the held keys ("-" for none).
std::string KeysWord(const Keys& keys);
// Whether a poke box's text can be written as one script word (a double
// quote or a line break cannot).
bool ScriptWordWritable(const std::string& text);
// The text as one script word, quoted when it is empty or holds a blank,
// a '#' or a control character.
std::string ScriptWord(const std::string& text);
