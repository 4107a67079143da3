// The option table, the settings file's text, read and written, and the
// store around it.
#include "host/settings/settings.h"

#include "base/text_split.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <cctype>

namespace {

using E = OptionEntry;
using enum OptionLook;

// Every option. The switch "sound/on" is M's, not the options screen's.
const OptionRow kOptions[] = {
    {.Entry = {}, .Section = "sound", .Key = "on", .Switch = &Settings::SoundOn},
    {.Entry = E::MusicVolume, .Section = "sound", .Key = "music", .Number = &Settings::MusicVolume,
     .Min = 0, .Max = kVolumeMax, .Label = "MUSIC", .Look = VolumeBar,
     .CoreKey = "dorb_music_volume", .CoreName = "Music volume"},
    {.Entry = E::EffectsVolume, .Section = "sound", .Key = "effects", .Number = &Settings::EffectsVolume,
     .Min = 0, .Max = kVolumeMax, .Label = "EFFECTS", .Look = VolumeBar,
     .CoreKey = "dorb_effects_volume", .CoreName = "Effects volume"},
    {.Entry = E::MusicInPlay, .Section = "sound", .Key = "musicInPlay", .Switch = &Settings::MusicInPlay,
     .Label = "MUSIC IN PLAY", .Hint = "THE HOTEL TUNE IN PLAY",
     .CoreKey = "dorb_music_in_play", .CoreName = "Music in play"},
    {.Entry = E::GameSpeed, .Section = "play", .Key = "speed", .Number = &Settings::GameSpeed,
     .Min = kSlowestSpeed, .Max = kFullSpeed, .Step = kSpeedStep, .Label = "GAME SPEED", .Look = Percent,
     .Hint = "NO BEST SCORE BELOW 100 PCT", .CoreKey = "dorb_game_speed", .CoreName = "Game speed (percent)"},
    {.Entry = E::CalmFlashing, .Section = "display", .Key = "calmFlashing", .Switch = &Settings::CalmFlashing,
     .Label = "CALM FLASHING", .Hint = "NO FAST BLINKING",
     .CoreKey = "dorb_calm_flashing", .CoreName = "Calm flashing"},
    {.Entry = E::PauseOnFocusLoss, .Section = "play", .Key = "pauseOnFocusLoss", .Switch = &Settings::PauseOnFocusLoss,
     .Label = "PAUSE WHEN AWAY", .FocusOnly = true},
    {.Entry = E::Zoom, .Section = "display", .Key = "zoom", .Number = &Settings::Zoom,
     .Min = kMinZoom, .Max = kMaxZoom, .Label = "ZOOM", .Look = ZoomOrAuto, .WindowOnly = true},
    {.Entry = E::FullScreen, .Section = "display", .Key = "fullScreen", .Switch = &Settings::FullScreen,
     .Label = "FULL SCREEN", .WindowOnly = true},
};

// Taking '\r' off as well lets a file with Windows line ends read the same as one without. Blank
// text gives an empty string.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for a negative char, which
    // bytes from 0x80 up can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Well-formed UTF-8 with no NUL: anything else is not a settings file.
bool IsText(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        // The lead byte's top bits tell how many bytes must follow, -1 meaning it cannot lead.
        // 0xC3 >> 5 is 6, so one follows; 0xA9 on its own matches no pattern and is refused.
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0) return false;
        // Each following byte must exist and begin with the bits 10: 0xA9 >> 6 is 2 and passes.
        // The size is tested first, so text cut inside a character is refused without reading past
        // its end.
        for (int k = 1; k <= more; ++k)
            if (i + static_cast<size_t>(k) >= s.size() || (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) >> 6) != 2)
                return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

// Case does not matter, so "Yes" reads as true. On any other word out keeps its value and problem
// gets the text for the player.
bool ReadBool(const std::string& key, const std::string& text, bool& out, std::string& problem) {
    const std::string t = Lower(text);
    if (t == "true" || t == "1" || t == "yes" || t == "on") out = true;
    else if (t == "false" || t == "0" || t == "no" || t == "off") out = false;
    else {
        problem = key + " is '" + text + "', not true or false";
        return false;
    }
    return true;
}

// A whole number from min to max, in steps of step from min.
bool ReadWhole(const std::string& key, const std::string& text, int min, int max, int step, int& out,
               std::string& problem) {
    // Three digits at most, so std::stoi can neither throw nor overflow. A sign, a space inside or
    // a decimal point fails here too.
    const bool digits = !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
    const int v = digits ? std::stoi(text) : -1;
    // Steps count from min, not from 0: with min 50 and step 10, 70 passes, while 75 leaves 25 %
    // 10 = 5 and is refused. digits is tested as well as v, so the -1 placeholder is not taken for
    // a value.
    if (!digits || v < min || v > max || (v - min) % step != 0) {
        problem = key + " is '" + text + "', not a whole number from " + std::to_string(min) + " to " +
                  std::to_string(max) + (step > 1 ? " in steps of " + std::to_string(step) : "");
        return false;
    }
    out = v;
    return true;
}

bool ReadKeys(const std::string& key, const std::string& text, std::vector<std::string>& out, std::string& problem) {
    std::string list = text;
    // A list some INI writers put in quotes.
    if (list.size() >= 2 && list.front() == '"' && list.back() == '"') list = list.substr(1, list.size() - 2);
    // Names gather here first, so out keeps its old list when a later item turns out bad. On
    // success the list replaces the old one and is not added to it.
    std::vector<std::string> keys;
    for (const std::string& item : SplitOn(list, ',')) {
        // Empty items are skipped, so a trailing or doubled comma does no harm.
        if (Trim(item).empty()) continue;
        const std::string name = CanonicalKeyName(item);
        if (name.empty()) {
            problem = key + " names '" + Trim(item) + "', which is not a key";
            return false;
        }
        keys.push_back(name);
    }
    // An action must keep a key, so a line with nothing after '=' is a problem, not a way to
    // unbind.
    if (keys.empty()) {
        problem = key + " names no key";
        return false;
    }
    out = keys;
    return true;
}

// A list of pad buttons by SDL's names or the screen's labels, written
// back by SDL's names.
bool ReadPadButtons(const std::string& key, const std::string& text, std::vector<std::string>& out,
                    std::string& problem) {
    std::string list = text;
    if (list.size() >= 2 && list.front() == '"' && list.back() == '"') list = list.substr(1, list.size() - 2);
    std::vector<std::string> buttons;
    for (const std::string& item : SplitOn(list, ',')) {
        if (Trim(item).empty()) continue;
        const std::optional<PadButton> b = PadButtonFromName(item);
        if (!b) {
            problem = key + " names '" + Trim(item) + "', which is not a pad button";
            return false;
        }
        buttons.push_back(InfoOf(*b).Name);
    }
    // Unlike ReadKeys, an empty list is accepted here: an action can be without a button as far as
    // this line goes, and PadButtonsProblem judges the whole table afterwards.
    out = buttons;
    return true;
}

}  // namespace

// A view of the static table, so it and the pointers FindOption gives stay valid for the whole
// run.
std::span<const OptionRow> OptionTable() { return kOptions; }

// Null for entries that are no stored option (KeyBindings, Board, ResetAll, Done); callers must
// test for it. The row with an empty Entry matches no e.
const OptionRow* FindOption(OptionEntry e) {
    for (const OptionRow& row : kOptions)
        if (row.Entry == e) return &row;
    return nullptr;
}

// A board's address is a short line.
constexpr size_t kMostBoardUrl = 200;

// All or nothing: lines are read into v, which starts as the default Settings, and v reaches the
// result only when each line and both binding checks pass. A setting the text does not mention
// therefore keeps its default, and one bad value discards the good ones around it.
ParsedSettings ParseSettings(const std::string& text) {
    ParsedSettings result;
    if (!IsText(text)) {
        result.Problem = "is not a text file";
        return result;
    }
    Settings v;
    std::string problem;
    std::string group;
    bool ok = true;
    for (std::string line : SplitOn(text, '\n')) {
        // Stops after the first bad value, so problem still describes that one and is not
        // overwritten by a later line.
        if (!ok) break;
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            // A lone "[" ends here too, its last character being '[', so the substr below has at
            // least two characters to work on.
            if (line.back() != ']') {
                problem = "is not a settings file";
                ok = false;
                break;
            }
            group = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first '=' divides the line, so a value may contain more of them, as a web
        // address with a query does.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problem = "is not a settings file";
            ok = false;
            break;
        }
        const std::string name = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        // The name the problem texts use, such as "sound/music". Lines before the first header
        // have an empty group, match no branch below and are skipped.
        const std::string key = group + "/" + name;
        const OptionRow* row = nullptr;
        for (const OptionRow& r : kOptions)
            if (group == r.Section && name == r.Key) row = &r;
        if (row && row->Switch) {
            // The row's member pointer picks the field of v to fill. Each row of the table has
            // either a Switch or a Number, so a row without a Switch can be read as a number. If a
            // setting appears twice, the later line wins.
            ok = ReadBool(key, value, v.*(row->Switch), problem);
        } else if (row) {
            ok = ReadWhole(key, value, row->Min, row->Max, row->Step, v.*(row->Number), problem);
        } else if (group == "keys") {
            // An unknown action name leaves ok true, so the line is passed over without a problem.
            if (const std::optional<Action> a = ActionFromSettingName(name))
                ok = ReadKeys(key, value, v.KeyBindings[static_cast<size_t>(*a)], problem);
        } else if (group == "pad") {
            // Only fire, pause, the menu and the sound switch take buttons;
            // another name is left for a later version of the game.
            if (const std::optional<Action> a = ActionFromSettingName(name); a && PadBindable(*a))
                ok = ReadPadButtons(key, value, v.PadButtons[static_cast<size_t>(*a)], problem);
        } else if (group == "board" && name == "url") {
            // 200 characters still pass, 201 do not.
            if (value.size() > kMostBoardUrl) {
                problem = key + " is longer than " + std::to_string(kMostBoardUrl) + " characters";
                ok = false;
            } else {
                v.BoardUrl = value;
            }
        }
        // Anything else is left for a later version of the game.
    }
    // Clashes are looked for only after the last line, because a key may move between actions and
    // the lines come in any order: judged line by line, a key given to one action would clash with
    // another whose own line is still to come. Defaults of actions the text leaves out take part
    // as well.
    if (ok) {
        const std::string clash = BindingsProblem(v.KeyBindings);
        if (!clash.empty()) {
            problem = "keys/" + clash;
            ok = false;
        }
    }
    if (ok) {
        const std::string clash = PadButtonsProblem(v.PadButtons);
        if (!clash.empty()) {
            problem = "pad/" + clash;
            ok = false;
        }
    }
    if (!ok) {
        result.Problem = problem;
        return result;
    }
    result.Values = v;
    return result;
}

// Writes what ParseSettings reads back, so a change to the form of one needs the same change in
// the other. Lines of unknown settings are not held in Settings and so are not written again.
std::string FormatSettings(const Settings& s) {
    std::string out;
    std::vector<std::string> sections;
    for (const OptionRow& first : kOptions) {
        // Rows of one section need not stand together in the table: "play" comes both before and
        // after a "display" row. The first row of a section writes the header and all its rows;
        // later ones are skipped here, so each header appears once.
        if (std::find(sections.begin(), sections.end(), first.Section) != sections.end()) continue;
        sections.push_back(first.Section);
        out += (out.empty() ? "[" : "\n[") + sections.back() + "]\n";
        for (const OptionRow& row : kOptions) {
            if (sections.back() != row.Section) continue;
            if (row.Switch) {
                out += std::string(row.Key) + "=" + (s.*(row.Switch) ? "true" : "false") + "\n";
            } else if (row.Look != OptionLook::ZoomOrAuto || s.*(row.Number) != 0) {
                // 0 stands for "chosen from the screen" and is written as no line at all.
                out += std::string(row.Key) + "=" + std::to_string(s.*(row.Number)) + "\n";
            }
        }
    }
    out += "\n[keys]\n";
    for (const ActionInfo& a : Actions()) {
        out += a.SettingName;
        out += '=';
        const std::vector<std::string>& keys = s.KeyBindings[static_cast<size_t>(a.Id)];
        // Joined by ", " with none in front, the list form ReadKeys splits at commas and trims.
        for (size_t i = 0; i < keys.size(); ++i) out += (i ? ", " : "") + keys[i];
        out += '\n';
    }
    out += "\n[pad]\n";
    for (const ActionInfo& a : Actions()) {
        // Leaves out the actions whose [pad] lines ParseSettings would pass over.
        if (!PadBindable(a.Id)) continue;
        out += a.SettingName;
        out += '=';
        const std::vector<std::string>& buttons = s.PadButtons[static_cast<size_t>(a.Id)];
        for (size_t i = 0; i < buttons.size(); ++i) out += (i ? ", " : "") + buttons[i];
        out += '\n';
    }
    out += "\n[board]\nurl=" + s.BoardUrl + "\n";
    return out;
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend, Warn warn)
    : backend_(std::move(backend)), warn_(std::move(warn)) {
    // Without a backend the store still works, holding the defaults and later changes in memory
    // only.
    if (!backend_) return;
    std::string problem;
    const std::optional<std::string> text = backend_->Read(problem);
    // No text and no problem means there is no file yet, which is no reason to warn. No text with
    // a problem means it could not be read.
    if (text) {
        const ParsedSettings parsed = ParseSettings(*text);
        values_ = parsed.Values;
        problem = parsed.Problem;
    }
    // Set even when the text was refused, so the file is left as it is until Change brings values
    // that differ from those now in use.
    stored_ = values_;
    if (!problem.empty() && warn_) warn_(backend_->Describe() + " " + problem + "; using the defaults");
}

// The new values count at once, whether or not they can be written; true means they were written
// just now, so false is not always a failure.
bool SettingsStore::Change(const Settings& values) {
    values_ = values;
    // Compared with what was last written, not with the previous values: after a failed write the
    // next call tries again, even with the same values.
    if (!backend_ || values_ == stored_) return false;
    if (!backend_->Write(FormatSettings(values_))) {
        // Said once a run: a folder that cannot be written stays so, and the
        // player changing the zoom again should not get a line each time.
        if (warn_ && !writeWarned_)
            warn_("cannot write the " + backend_->Describe() + "; changes are kept until the game ends");
        writeWarned_ = true;
        return false;
    }
    stored_ = values_;
    // After a write that worked, a new failure is worth telling again.
    writeWarned_ = false;
    return true;
}

namespace {

// Keeps the settings in one file. Read separates a file that is not there (no text, problem
// untouched) from one that cannot be read (no text, problem set), and Write replaces the file in
// one step, so a failed write leaves the old one.
class FileSettingsBackend : public SettingsBackend {
public:
    explicit FileSettingsBackend(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> Read(std::string& problem) override {
        std::error_code ec;
        // The error code keeps exists from throwing; a path that cannot be looked up gives false
        // and counts as no file.
        if (!std::filesystem::exists(path_, ec)) return std::nullopt;
        std::ifstream in(path_, std::ios::binary);
        // Opening alone proves too little: on some systems a folder opens as a stream and fails
        // only when read.
        if (!std::filesystem::is_regular_file(path_, ec) || !in) {
            problem = "cannot be read";
            return std::nullopt;
        }
        // Reads at most 1 MiB (1 << 20 bytes), however large the file is, then shrinks the text to
        // the bytes that really came.
        std::string text(1 << 20, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }
    bool Write(const std::string& text) override {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        // A bare file name has no folder to make. An error here is not looked at, since opening
        // the temporary file then fails and reports it.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        // Beside the real file, so the rename stays within one folder and need not cross to
        // another file system.
        const std::string temp = path_ + ".new";
        {
            // The inner block closes the stream before the rename; Windows does not normally
            // rename a file that is still open.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            // The flush is tested too, because a full disk may show only when buffered bytes go
            // out.
            if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
                // Closed before the remove for the same reason as before the rename.
                out.close();
                std::filesystem::remove(temp, ec);
                return false;
            }
        }
        // Takes the place of an existing file. If it fails, the temporary file is removed and the
        // old settings stay.
        std::filesystem::rename(temp, path_, ec);
        if (!ec) return true;
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Starts the store's warnings, so it must read well before "cannot be read" and after "cannot
    // write the".
    std::string Describe() const override { return "settings file " + path_; }

private:
    std::string path_;
};

}  // namespace

std::unique_ptr<SettingsBackend> SettingsFile(const std::string& path) {
    // Touches no file yet; reading starts when a SettingsStore takes the backend.
    return std::make_unique<FileSettingsBackend>(path);
}
