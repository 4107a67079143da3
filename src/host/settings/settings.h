// The player's settings: one record with every option and its default; the
// option table, which says of each option everything the rest of the game
// needs (its place in the settings file, its row on the options screen, its
// range and step, its RetroArch core option); the text of the settings file (an INI file people may edit by
// hand); and the store that keeps them, through a seam each front end fills
// (a file on the desktop, the browser's local storage, memory in tests and
// the simulator).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/input/bindings.h"
#include "host/input/pads.h"

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 6;
constexpr int kVolumeMax = 10;
constexpr int kFullSpeed = 100;    // percent: the game's own speed
constexpr int kSlowestSpeed = 50;  // percent of the game's own speed
constexpr int kSpeedStep = 10;

struct Settings {
    int Zoom = 0;  // 0: chosen from the screen's size; else kMinZoom..kMaxZoom
    bool FullScreen = false;
    bool SoundOn = true;
    bool PauseOnFocusLoss = true;
    Bindings KeyBindings = DefaultBindings();
    // Set on the options screen (their ranges are in the option table).
    int MusicVolume = kVolumeMax;    // the title tune, the hotel's tune and the jingles
    int EffectsVolume = kVolumeMax;  // every other sound
    bool MusicInPlay = true;         // the hotel's tune in the corridor and the rooms
    int GameSpeed = kFullSpeed;      // percent of the game's own speed
    bool CalmFlashing = false;  // nothing on the picture flashes more than three times a second
    // The pad buttons of fire, pause and the menu, by SDL's names (input/pads.h).
    Bindings PadButtons = DefaultPadButtons();
    // The online board's address ([board] url); empty: no board (the page
    // served by a board uses its own origin instead). Checked where it is
    // used (board_api.h), so a mistyped address costs only the board.
    std::string BoardUrl;
    bool operator==(const Settings&) const = default;
};

// The entries of the options screen: an option of the table, or one of the
// screen's own actions (the last three).
enum class OptionEntry {
    MusicVolume,
    EffectsVolume,
    MusicInPlay,  // the hotel's tune on or off
    GameSpeed,
    CalmFlashing,
    PauseOnFocusLoss,
    Zoom,        // only where the front end has a window to size
    FullScreen,  // likewise
    KeyBindings, // opens the keys page
    ResetAll,    // asks first
    Done,        // leaves the screen (for a mouse or a finger)
    Board,       // the online board and the player's name on it (only where the front end speaks with one)
};

// How an option's value reads on the options screen.
enum class OptionLook : uint8_t {
    VolumeBar,   // a bar of ten and the number; "MUTED (M)" while M has muted everything
    Percent,     // "90 PCT"
    OnOff,       // a switch
    ZoomOrAuto,  // 0 is "AUTO" (chosen from the screen's size), else the number
};

// One option: a whole number or a switch of Settings, and everything said
// about it anywhere. The settings file, the options screen and the RetroArch
// core's options are all made from these rows, so an option is added by
// adding its field to Settings and its row to the table.
struct OptionRow {
    std::optional<OptionEntry> Entry;  // its row on the options screen (none: not shown there)
    const char* Section;               // [section] and key in the settings file
    const char* Key;
    int Settings::*Number = nullptr;   // a whole number from Min to Max in steps of Step from Min,
    bool Settings::*Switch = nullptr;  // or a switch
    int Min = 0, Max = 0, Step = 1;
    const char* Label = nullptr;       // the options screen's name of it, in the font's characters
    OptionLook Look = OptionLook::OnOff;
    const char* Hint = nullptr;        // the screen's line under the rows while it is chosen
    bool WindowOnly = false;           // only where the front end sizes its own window
    bool FocusOnly = false;            // only where the front end says when it loses the keyboard
    const char* CoreKey = nullptr;     // the RetroArch core option (none: the core does not offer it)
    const char* CoreName = nullptr;    // and how the core's front end names it
};

// Every option, in the options screen's order; the settings file writes its
// sections in the order they first appear here.
std::span<const OptionRow> OptionTable();
// The row of an entry of the options screen; nullptr for the screen's own
// actions (KeyBindings, ResetAll, Done).
const OptionRow* FindOption(OptionEntry e);

struct ParsedSettings {
    Settings Values;
    // Empty when the text was fine; otherwise what was wrong with it (the
    // values are then all the defaults).
    std::string Problem;
};

// Reads the INI text. A value left out keeps its default; a damaged text (a
// value of the wrong kind or out of range, an unknown key name, a key bound
// to two actions, anything that is not text) gives all the defaults and
// names the problem.
ParsedSettings ParseSettings(const std::string& text);
// The INI text of every value: the option table's sections and keys
// ([sound] on, music, effects; [play] speed, pauseOnFocusLoss; [display]
// calmFlashing, zoom, fullScreen; zoom only when set), then [keys], one line
// per action, "left=Left, A", [pad] fire, pause and menu, "fire=a, b", and
// [board] url.
std::string FormatSettings(const Settings& s);

// Where the settings text lives. Read gives nullopt when there is none yet,
// and sets problem when there is one that cannot be read.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual std::optional<std::string> Read(std::string& problem) = 0;
    virtual bool Write(const std::string& text) = 0;
    // How messages name the place ("settings file /home/.../settings.ini").
    virtual std::string Describe() const = 0;
};

// Keeps the text in memory (tests, the simulator).
class MemorySettingsBackend : public SettingsBackend {
public:
    std::optional<std::string> Text;
    int Writes = 0;
    std::optional<std::string> Read(std::string&) override { return Text; }
    bool Write(const std::string& text) override {
        Text = text;
        ++Writes;
        return true;
    }
    std::string Describe() const override { return "settings"; }
};

// The file at path as a settings backend (the desktop, dorb-sim). A missing
// file holds nothing; one that is not a readable regular file "cannot be
// read". Writes make the folder when it is missing and replace the file
// whole, through a file beside it renamed over it, so a crash never leaves
// half a file.
std::unique_ptr<SettingsBackend> SettingsFile(const std::string& path);

// The settings of one run: read once at start, written back only when they
// differ from what the backend holds. A problem is reported once through
// the warn callback (stderr on the desktop); a damaged text is then replaced
// whole at the first change. Without a backend nothing is kept.
class SettingsStore {
public:
    using Warn = std::function<void(const std::string& line)>;
    SettingsStore() = default;
    SettingsStore(std::unique_ptr<SettingsBackend> backend, Warn warn);

    const Settings& Values() const { return values_; }
    // Takes new values and writes them when they changed; true when written.
    // A write that fails keeps the values for this run and is said once
    // (again only after a write has succeeded in between).
    bool Change(const Settings& values);

private:
    std::unique_ptr<SettingsBackend> backend_;
    Warn warn_ = nullptr;
    Settings values_;
    Settings stored_;  // what the backend holds (the defaults for none or a damaged text)
    bool writeWarned_ = false;  // a failed write was said; said again only after one succeeds
};
