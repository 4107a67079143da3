// The options' entries, their values and steps, game speed's period and
// samples, key names for the font and the rules of adding a key.
#include "host/settings/options.h"

#include <algorithm>

#include "game/frame.h"
#include "sound/synth.h"

namespace {

// Turns a Settings record into the rows, texts and steps of the options screen. The option table
// drives it: OptionEntries filters the rows by what the front end can do, and EntryLabel,
// EntryValue and StepEntry look an entry up there and reach its field through the row's member
// pointer. Keys and pad buttons share one rule, AddBinding. Nothing here keeps state; a change
// comes back as a new record or table, which the caller must put to use.
std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

// A volume as a bar (# for each step that sounds, the dot for the rest of
// the most) and its number.
std::string VolumeBar(int volume, int most) {
    // The text keeps one width as the number grows: with most 10, volume 7 gives 7 + 3 signs, two
    // spaces and "7", volume 10 gives 10 signs, one space and "10", 13 characters both times.
    // volume must lie in 0..most, as both counts are cast to an unsigned size.
    return std::string(static_cast<size_t>(volume), '#') + std::string(static_cast<size_t>(most - volume), '\xB0') +
           (volume < 10 ? "  " : " ") + std::to_string(volume);
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

std::vector<OptionEntry> OptionEntries(const FrontEndControls& controls) {
    std::vector<OptionEntry> list;
    // Table order is screen order. A row without an Entry, such as "sound/on", is not offered.
    for (const OptionRow& row : OptionTable())
        if (row.Entry && (controls.Window || !row.WindowOnly) && (controls.Focus || !row.FocusOnly))
            list.push_back(*row.Entry);
    if (controls.KeyBindings) list.push_back(OptionEntry::KeyBindings);
    if (controls.Board) list.push_back(OptionEntry::Board);
    for (OptionEntry e : {OptionEntry::ResetAll, OptionEntry::Done}) list.push_back(e);
    return list;
}

std::string EntryLabel(OptionEntry e) {
    // The switch below serves just the entries that have no row in the table.
    if (const OptionRow* row = FindOption(e)) return row->Label;
    switch (e) {
        case OptionEntry::KeyBindings: return "KEYS AND PAD";
        case OptionEntry::ResetAll: return "RESET ALL";
        case OptionEntry::Done: return "DONE";
        case OptionEntry::Board: return "BOARD";
        default: return {};
    }
}

std::string EntryValue(const Settings& s, OptionEntry e, bool soundOn) {
    const OptionRow* row = FindOption(e);
    if (!row) return {};
    if (row->Switch) return OnOff(s.*(row->Switch));
    const int n = s.*(row->Number);
    switch (row->Look) {
        // Muting hides the bar but leaves the stored volume as it was.
        case OptionLook::VolumeBar: return soundOn ? VolumeBar(n, row->Max) : "MUTED (M)";
        case OptionLook::Percent: return std::to_string(n) + " PCT";
        case OptionLook::ZoomOrAuto: return n == 0 ? "AUTO" : std::to_string(n);
        case OptionLook::OnOff: break;
    }
    return std::to_string(n);
}

Settings StepEntry(const Settings& s, OptionEntry e, int step) {
    Settings v = s;
    const OptionRow* row = FindOption(e);
    if (!row) return v;
    // The size of step is dropped; 0 counts as Right.
    step = step < 0 ? -1 : 1;
    if (row->Switch) {
        v.*(row->Switch) = !(v.*(row->Switch));
        return v;
    }
    // n refers into the copy v, so s stays unchanged. With Min 50, Max 100 and Step 10, Right
    // takes 90 to 100 and then stays there, since 110 is clamped.
    int& n = v.*(row->Number);
    // From "chosen from the screen", Right starts one above the least and Left at it.
    if (row->Look == OptionLook::ZoomOrAuto && n == 0) n = step > 0 ? row->Min + row->Step : row->Min;
    else n = std::clamp(n + step * row->Step, row->Min, row->Max);
    return v;
}

std::string ReadableKeyName(const std::string& name) {
    struct Spelled {
        const char* Name;
        const char* Text;
    };
    static constexpr Spelled kSpelled[] = {
        {"+", "PLUS"},     {"=", "EQUALS"},     {"-", "MINUS"},  {"/", "SLASH"},     {";", "SEMICOLON"},
        {"'", "QUOTE"},    {"\\", "BACKSLASH"}, {"`", "BACKQUOTE"}, {"PgUp", "PAGE UP"}, {"PgDown", "PAGE DOWN"},
        {"Backspace", "BACKSPACE"}, {",", "COMMA"}, {".", "PERIOD"},
    };
    // The rest goes through the same table, so "Alt+PgUp" becomes "ALT PAGE UP".
    if (name.rfind("Alt+", 0) == 0) return "ALT " + ReadableKeyName(name.substr(4));
    for (const Spelled& s : kSpelled)
        if (name == s.Name) return s.Text;
    return Upper(name);
}

namespace {

// The rule of adding a key or a pad button to an action; noun names it in
// the notes ("KEY", "BUTTON"), readable spells a name for the font, and
// required says which actions must keep one.
KeyAdded AddBinding(const Bindings& b, Action action, const std::string& name, const char* noun,
                    std::string (*readable)(const std::string&), bool (*required)(Action)) {
    KeyAdded r;
    r.Table = b;
    std::vector<std::string>& mine = r.Table[static_cast<size_t>(action)];
    // Asked before the count, so a full action given a key it already has answers "IS THERE".
    if (std::find(mine.begin(), mine.end(), name) != mine.end()) {
        r.Note = readable(name) + " IS THERE";
        return r;
    }
    if (mine.size() >= kMostKeysPerAction) {
        r.Note = std::string("THREE ") + noun + "S AT MOST";
        return r;
    }
    const std::optional<Action> other = ActionOfKey(b, name);
    if (other && *other != action) {
        std::vector<std::string>& theirs = r.Table[static_cast<size_t>(*other)];
        // The last binding of an action that must keep one is not taken; the player has to give
        // that action another first.
        if (theirs.size() == 1 && required(*other)) {
            r.Table = b;
            r.Note = std::string("ONLY ") + noun + " OF " + InfoOf(*other).Label;
            return r;
        }
        theirs.erase(std::find(theirs.begin(), theirs.end(), name));
        r.Note = readable(name) + " TAKEN FROM " + InfoOf(*other).Label;
    }
    mine.push_back(name);
    // A note can come with a change ("TAKEN FROM") as well as with a refusal, so callers tell them
    // apart by Changed.
    r.Changed = true;
    return r;
}

}  // namespace

KeyAdded AddKey(const Bindings& b, Action action, const std::string& key) {
    // No action may be left without a key, hence required is true for each one.
    return AddBinding(b, action, key, "KEY", ReadableKeyName, [](Action) { return true; });
}

std::string ReadablePadButtonName(const std::string& name) {
    const std::optional<PadButton> b = PadButtonFromName(name);
    return b ? InfoOf(*b).Label : name;
}

KeyAdded AddPadButton(const Bindings& pad, Action action, PadButton button) {
    if (IsDpad(button) || !PadBindable(action)) {
        KeyAdded r;
        r.Table = pad;
        r.Note = "THE D\xB0PAD ONLY MOVES";
        return r;
    }
    // The button is stored by its Name, the same form ReadPadButtons stores, and only the notes
    // use the label.
    return AddBinding(pad, action, InfoOf(button).Name, "BUTTON", ReadablePadButtonName, PadButtonRequired);
}
