// The options' entries, their values and steps, game speed's period and
// samples, key names for the font and the rules of adding a key.
#include "host/options.h"

#include <algorithm>

#include "game/frame.h"
#include "host/pacing.h"
#include "sound/synth.h"

namespace {

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

// A volume as a bar of ten (# for each step that sounds, the dot for the
// rest) and its number.
std::string VolumeBar(int volume) {
    // The volume must lie between 0 and kVolumeMax: a negative count cast to size_t would ask for
    // an enormous string. At 7 the bar has seven # and three dots, then two spaces and the 7; the
    // extra space lines one digit up with the end of 10.
    return std::string(static_cast<size_t>(volume), '#') + std::string(static_cast<size_t>(kVolumeMax - volume), '\xB0') +
           (volume < 10 ? "  " : " ") + std::to_string(volume);
}

// Changes a to z only and leaves other bytes as they are, whatever the locale.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// The order here is the order of the list returned. Zoom and full screen go in before the last
// three entries, so Done stays at the end with or without them.
std::vector<OptionEntry> OptionEntries(bool windowControls) {
    std::vector<OptionEntry> list = {OptionEntry::MusicVolume, OptionEntry::EffectsVolume, OptionEntry::MusicInPlay,
                                     OptionEntry::GameSpeed,
                                     OptionEntry::CalmFlashing, OptionEntry::PauseOnFocusLoss};
    if (windowControls) {
        list.push_back(OptionEntry::Zoom);
        list.push_back(OptionEntry::FullScreen);
    }
    for (OptionEntry e : {OptionEntry::Keys, OptionEntry::ResetAll, OptionEntry::Done}) list.push_back(e);
    return list;
}

std::string EntryLabel(OptionEntry e) {
    switch (e) {
        case OptionEntry::MusicVolume: return "MUSIC";
        case OptionEntry::EffectsVolume: return "EFFECTS";
        case OptionEntry::MusicInPlay: return "MUSIC IN PLAY";
        case OptionEntry::GameSpeed: return "GAME SPEED";
        case OptionEntry::CalmFlashing: return "CALM FLASHING";
        case OptionEntry::PauseOnFocusLoss: return "PAUSE WHEN AWAY";
        case OptionEntry::Zoom: return "ZOOM";
        case OptionEntry::FullScreen: return "FULL SCREEN";
        case OptionEntry::Keys: return "KEYS AND PAD";
        case OptionEntry::ResetAll: return "RESET ALL";
        case OptionEntry::Done: return "DONE";
    }
    return {};
}

// While the sound is off both volumes read as muted, but the settings keep their numbers and show
// them again once it is on. Entries that only lead somewhere or act have an empty value.
std::string EntryValue(const Settings& s, OptionEntry e, bool soundOn) {
    switch (e) {
        case OptionEntry::MusicVolume: return soundOn ? VolumeBar(s.MusicVolume) : "MUTED (M)";
        case OptionEntry::EffectsVolume: return soundOn ? VolumeBar(s.EffectsVolume) : "MUTED (M)";
        case OptionEntry::MusicInPlay: return OnOff(s.MusicInPlay);
        case OptionEntry::GameSpeed: return std::to_string(s.GameSpeed) + " PCT";
        case OptionEntry::CalmFlashing: return OnOff(s.CalmFlashing);
        case OptionEntry::PauseOnFocusLoss: return OnOff(s.PauseOnFocusLoss);
        case OptionEntry::Zoom: return s.Zoom == 0 ? "AUTO" : std::to_string(s.Zoom);
        case OptionEntry::FullScreen: return OnOff(s.FullScreen);
        case OptionEntry::Keys:
        case OptionEntry::ResetAll:
        case OptionEntry::Done: return {};
    }
    return {};
}

// Returns a changed copy and leaves the caller's settings alone.
Settings StepEntry(const Settings& s, OptionEntry e, int step) {
    Settings v = s;
    // Only the direction counts: -5 becomes -1, and 0 is taken as a step up.
    step = step < 0 ? -1 : 1;
    switch (e) {
        case OptionEntry::MusicVolume: v.MusicVolume = std::clamp(v.MusicVolume + step, 0, kVolumeMax); break;
        case OptionEntry::EffectsVolume: v.EffectsVolume = std::clamp(v.EffectsVolume + step, 0, kVolumeMax); break;
        case OptionEntry::GameSpeed:
            // The clamp stops the speed at both ends, so a step up from 100 stays at 100.
            v.GameSpeed = std::clamp(v.GameSpeed + step * kSpeedStep, kSlowestSpeed, 100);
            break;
        // A switch has two states, so a step either way flips it.
        case OptionEntry::CalmFlashing: v.CalmFlashing = !v.CalmFlashing; break;
        case OptionEntry::MusicInPlay: v.MusicInPlay = !v.MusicInPlay; break;
        case OptionEntry::PauseOnFocusLoss: v.PauseOnFocusLoss = !v.PauseOnFocusLoss; break;
        case OptionEntry::Zoom:
            // From "chosen from the screen", Right starts at 2 and Left at 1.
            v.Zoom = std::clamp(v.Zoom == 0 ? (step > 0 ? 2 : kMinZoom) : v.Zoom + step, kMinZoom, kMaxZoom);
            break;
        case OptionEntry::FullScreen: v.FullScreen = !v.FullScreen; break;
        case OptionEntry::Keys:
        case OptionEntry::ResetAll:
        case OptionEntry::Done: break;
    }
    return v;
}

// The period grows as the speed falls: 50 percent doubles it. The multiplication is done in 64
// bits and before the division, so that only the last step rounds, downwards.
int64_t FramePeriodNsAt(int speedPercent) {
    const int percent = std::clamp(speedPercent, kSlowestSpeed, 100);
    return int64_t{kFramePeriodMs} * kNsPerMs * 100 / percent;
}

// Takes the difference of two running totals instead of rounding each frame by itself, so the
// fractions do not add up to a drift between sound and picture. If a frame had 100 samples, 60
// percent would give totals of 166, 333 and 500, hence frames of 166, 167 and 167. The same speed
// and frame number give the same count each time.
int SamplesOfFrame(int speedPercent, int64_t frame) {
    const int64_t percent = std::clamp(speedPercent, kSlowestSpeed, 100);
    // Samples from the first frame up to the start of `frame`, rounded down.
    const auto before = [percent](int64_t f) { return f * kSamplesPerFrame * 100 / percent; };
    return static_cast<int>(before(frame + 1) - before(frame));
}

// Expects canonical names, since the table is matched with case. Names missing from it are simply
// put in capitals, so "Space" gives "SPACE".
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
    // The prefix is cut off and the rest spelled by the same rules: "Alt+Return" reads "ALT
    // RETURN" and "Alt++" reads "ALT PLUS".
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
    // All the changes are made to this copy, so b still holds the bindings as they were and a
    // refusal can hand them back.
    r.Keys = b;
    std::vector<std::string>& mine = r.Keys[static_cast<size_t>(action)];
    // Tested before the limit, so adding a key again to a full action says that it is there and
    // not that there are too many.
    if (std::find(mine.begin(), mine.end(), name) != mine.end()) {
        r.Note = readable(name) + " IS THERE";
        return r;
    }
    // This must come before the key is taken from another action, or a full action would refuse it
    // after the other had lost it.
    if (mine.size() >= kMostKeysPerAction) {
        r.Note = std::string("THREE ") + noun + "S AT MOST";
        return r;
    }
    const std::optional<Action> other = ActionOfKey(b, name);
    if (other && *other != action) {
        std::vector<std::string>& theirs = r.Keys[static_cast<size_t>(*other)];
        // With the default keys, giving M to Pause is refused with "ONLY KEY OF SOUND", while
        // giving it A works, as Left still has its arrow. An action that is not required may lose
        // its last one, as Sound may on a pad.
        if (theirs.size() == 1 && required(*other)) {
            r.Keys = b;
            r.Note = std::string("ONLY ") + noun + " OF " + InfoOf(*other).Label;
            return r;
        }
        theirs.erase(std::find(theirs.begin(), theirs.end(), name));
        r.Note = readable(name) + " TAKEN FROM " + InfoOf(*other).Label;
    }
    // The new name goes last, which keeps the order in which the player added them.
    mine.push_back(name);
    r.Changed = true;
    return r;
}

}  // namespace

// Each action must keep a key, hence the rule that answers true for all; BindingsProblem asks the
// same. The key must be in its canonical spelling, since it is stored as given.
KeyAdded AddKey(const Bindings& b, Action action, const std::string& key) {
    return AddBinding(b, action, key, "KEY", ReadableKeyName, [](Action) { return true; });
}

// A name that is no button is shown as it stands.
std::string ReadablePadButtonName(const std::string& name) {
    const std::optional<PadButton> b = PadButtonFromName(name);
    return b ? InfoOf(*b).Label : name;
}

KeyAdded AddPadButton(const Bindings& pad, Action action, PadButton button) {
    // AddBinding knows nothing of the D-pad or of actions that take no button, so both are turned
    // away here with the bindings unchanged; PadButtonsProblem would refuse the result otherwise.
    if (IsDpad(button) || !PadBindable(action)) {
        KeyAdded r;
        r.Keys = pad;
        r.Note = "THE D\xB0PAD ONLY MOVES";
        return r;
    }
    // Stores SDL's name, the one form PadButtonsProblem accepts, while the notes show the label:
    // moving "a" from Fire to Pause reads "A TAKEN FROM FIRE".
    return AddBinding(pad, action, InfoOf(button).Name, "BUTTON", ReadablePadButtonName, PadButtonRequired);
}
