// The options the player sets inside the game: the entries of the options
// screen, how Left and Right change each one, their texts in the game's
// font, the frame period and sound of each game speed, and the rules of
// rebinding a key. Plain rules on a Settings record; screens/options_screen.h draws
// them and moves through them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/input/bindings.h"
#include "host/input/pads.h"
#include "host/settings/settings.h"

// What the front end does beyond the play: the options screen offers only that.
struct FrontEndControls {
    bool Window = false;  // it sizes its own window: zoom and full screen (the desktop)
    bool KeyBindings = true;  // it passes keys and pad buttons by name: the keys page
    bool Focus = true;    // it says when it loses the keyboard: pause when away
    bool Board = false;   // it speaks with an online board: the board's row
};

// The entries in screen order for a front end with those controls: the
// option table's rows it can use, then KeyBindings (when it has keys), Board
// (when it has a board), ResetAll and Done;
// windowControls alone: a front end that has keys and focus, and that can
// zoom and go full screen itself or not.
std::vector<OptionEntry> OptionEntries(const FrontEndControls& controls);
inline std::vector<OptionEntry> OptionEntries(bool windowControls) {
    return OptionEntries(FrontEndControls{windowControls});
}

// The entry's name and its value as the screen writes them (in the font's
// characters). soundOn: M has not muted everything.
std::string EntryLabel(OptionEntry e);
std::string EntryValue(const Settings& s, OptionEntry e, bool soundOn);

// Left (step -1) or Right (step +1) on an entry: the values after the
// change; entries with no value to step (KeyBindings, ResetAll, Done) are left
// alone, a switch flips either way, numbers stop at their ends.
Settings StepEntry(const Settings& s, OptionEntry e, int step);

// A key name as the game's font can show it ("+" is "PLUS", "Alt+Return" is
// "ALT RETURN").
std::string ReadableKeyName(const std::string& name);

// The most keys one action holds.
constexpr size_t kMostKeysPerAction = 3;

// Adding a key to an action: the bindings after it and a short note for
// the player (empty when there is nothing to say). A key another action has
// moves to this one, unless it is that action's only key; an action holds
// at most kMostKeysPerAction keys. Esc stays the menu's: it is what leaves
// this screen.
struct KeyAdded {
    Bindings Table;
    bool Changed = false;
    std::string Note;
};
KeyAdded AddKey(const Bindings& b, Action action, const std::string& key);

// A pad button by its label ("leftshoulder" is "LB"); the name itself when
// it is no button.
std::string ReadablePadButtonName(const std::string& name);
// Adding a pad button to fire, pause, the menu or the sound switch, by the
// same rules as a key: a button another action has moves over unless it is
// the only one of an action that cannot do without (the sound switch can),
// at most kMostKeysPerAction a action. The D-pad only moves and is refused.
KeyAdded AddPadButton(const Bindings& pad, Action action, PadButton button);
