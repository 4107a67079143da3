// The settings record and its text, the bindings table's key names and the
// page's keyboard events by those names.
#include <gtest/gtest.h>

#include <set>

#include "../web/dom_keys.cpp"  // the page's own key names, tested with the bindings
#include "host/settings/settings.h"

namespace {

// Checks the settings text both ways and then the store built on it. ParseSettings returns the
// values with a Problem that is empty for a good text; a text with a problem gives the complete
// defaults, not half a file. SettingsStore keeps the current values and passes changes to a
// backend it owns; the tests keep a plain pointer to look inside, valid while the store lives. Key
// names come last, since file, bindings and page have to agree on one spelling. KeysOf returns a
// reference into the settings it is given.
const std::vector<std::string>& KeysOf(const Settings& s, Action a) { return s.KeyBindings[static_cast<size_t>(a)]; }

TEST(SettingsText, AFileWrittenByTheEarlierGameLoadsUnchanged) {
    // As the game wrote it before the session existed, hand edits included.
    const ParsedSettings p = ParseSettings(
        "[display]\r\nzoom=4\r\nfullScreen=true\r\n\r\n[sound]\r\non=false\r\n\r\n[play]\r\n"
        "pauseOnFocusLoss=false\r\n\r\n[keys]\r\nleft=J, Left\r\nright=l\r\nup=I\r\ndown=K\r\n"
        "fire=Shift, control, Space\r\n");
    ASSERT_EQ(p.Problem, "");
    EXPECT_EQ(p.Values.Zoom, 4);
    EXPECT_TRUE(p.Values.FullScreen);
    EXPECT_FALSE(p.Values.SoundOn);
    EXPECT_FALSE(p.Values.PauseOnFocusLoss);
    // Keys keep the order of the file and come back trimmed in one spelling: 'l' reads as L,
    // 'control' as Ctrl.
    EXPECT_EQ(KeysOf(p.Values, Action::Left), (std::vector<std::string>{"J", "Left"}));
    EXPECT_EQ(KeysOf(p.Values, Action::Right), (std::vector<std::string>{"L"}));
    EXPECT_EQ(KeysOf(p.Values, Action::Fire), (std::vector<std::string>{"Shift", "Ctrl", "Space"}));
    EXPECT_EQ(KeysOf(p.Values, Action::Menu), (std::vector<std::string>{"Esc"})) << "not named: the default";
}

TEST(SettingsText, WhatIsWrittenIsReadBack) {
    Settings s;
    s.Zoom = 6;
    s.SoundOn = false;
    // The new keys must not belong to another action, or the text would be refused when read back.
    s.KeyBindings[static_cast<size_t>(Action::Pause)] = {"F5", "Backspace"};
    s.KeyBindings[static_cast<size_t>(Action::Fire)] = {"X"};
    s.BoardUrl = "https://board.example.org:8443/dorb";
    const ParsedSettings back = ParseSettings(FormatSettings(s));
    EXPECT_EQ(back.Problem, "");
    EXPECT_TRUE(back.Values == s);
    EXPECT_TRUE(ParseSettings(FormatSettings(Settings{})).Values == Settings{});
    // Zoom 0 has to be left out, since the parser refuses a written zoom=0 and would drop the
    // whole file.
    EXPECT_EQ(FormatSettings(Settings{}).find("zoom="), std::string::npos) << "zoom 0 means: from the screen";
}

// Every row of the option table, through the file: each of its values is
// written and read back as itself and alone changes its field; a value
// just outside its range or off its step is refused, naming the row.
TEST(OptionTable, EveryValueOfEveryRowGoesThroughTheFileAndNothingOutsideIt) {
    std::set<std::string> keys;
    for (const OptionRow& row : OptionTable()) {
        const std::string key = std::string(row.Section) + "/" + row.Key;
        EXPECT_TRUE(keys.insert(key).second) << key << " twice";
        // Exactly one of the two member pointers is set; the row is either a number or a switch,
        // and the code below picks its branch by that.
        ASSERT_NE(row.Number == nullptr, row.Switch == nullptr) << key;
        if (row.Entry) {
            EXPECT_EQ(FindOption(*row.Entry), &row) << key;
        }
        const std::string head = "[" + std::string(row.Section) + "]\n" + row.Key + "=";
        if (row.Switch) {
            for (bool on : {false, true}) {
                Settings s;
                s.*(row.Switch) = on;
                EXPECT_TRUE(ParseSettings(FormatSettings(s)).Values == s) << key << " " << on;
                EXPECT_EQ(ParseSettings(head + (on ? "true" : "false")).Values.*(row.Switch), on) << key;
            }
            EXPECT_NE(ParseSettings(head + "2").Problem.find(key), std::string::npos) << key;
            continue;
        }
        // Step has to be positive, or this loop would not end.
        for (int n = row.Min; n <= row.Max; n += row.Step) {
            Settings s;
            s.*(row.Number) = n;
            const ParsedSettings back = ParseSettings(FormatSettings(s));
            EXPECT_EQ(back.Problem, "") << key << " " << n;
            EXPECT_TRUE(back.Values == s) << key << " " << n;
        }
        std::vector<int> outside = {row.Min - 1, row.Max + row.Step};
        // Only a step above 1 leaves gaps inside the range. With Min 0 and Step 10, for example, 1
        // lies within the range and must still be refused.
        if (row.Step > 1) outside.push_back(row.Min + 1);
        for (int n : outside) {
            const ParsedSettings p = ParseSettings(head + std::to_string(n));
            EXPECT_NE(p.Problem.find(key), std::string::npos) << key << " " << n;
            EXPECT_TRUE(p.Values == Settings{}) << key << " " << n;
        }
    }
    // These entries have no value in the table, so the lookup gives null.
    EXPECT_EQ(FindOption(OptionEntry::KeyBindings), nullptr);
    EXPECT_EQ(FindOption(OptionEntry::Done), nullptr);
}

TEST(SettingsText, ADamagedTextGivesAllTheDefaultsAndSaysWhy) {
    // A file that names one action can still clash with the defaults of the rest: fire=P fails
    // because P already belongs to Pause.
    const struct {
        // A std::string because one text starts with a zero byte and a plain literal would end
        // there. Its length is given by hand: 3 bytes, 9 for the section name in brackets and 1
        // for the line end make 13.
        std::string text, says;
    } cases[] = {
        {"[display]\nzoom=big\nfullScreen=true\n", "display/zoom is 'big'"},
        {"[display]\nzoom=0\n", "display/zoom"},
        {"[display]\nzoom=7\n", "from 1 to 6"},
        {"[display]\nfullScreen=maybe\n", "not true or false"},
        {"[sound]\non=2\n", "sound/on"},
        {"[keys]\nleft=Leftish\n", "'Leftish', which is not a key"},
        {"[keys]\nfire=Escape\n", "another action"},
        {"[keys]\nfire=P\n", "another action"},
        {"[keys]\nleft=A\nright=A\n", "another action"},
        {"[keys]\nfire=Ctrl+X\n", "not a key"},
        {"[keys]\nup=\n", "keys/up names no key"},
        {"[keys]\nmenu=\n", "keys/menu names no key"},
        {"[display\nzoom=3\n", "not a settings file"},
        {"just words\n", "not a settings file"},
        {std::string("\x00\xff\xfe[display]\n", 13), "not a text file"},
        {"[display]\nzoom=\xff\n", "not a text file"},
        {"[board]\nurl=https://" + std::string(200, 'b') + "\n", "board/url is longer than 200 characters"},
    };
    for (const auto& c : cases) {
        const ParsedSettings p = ParseSettings(c.text);
        EXPECT_NE(p.Problem.find(c.says), std::string::npos) << c.text << " said: " << p.Problem;
        EXPECT_TRUE(p.Values == Settings{}) << c.text;
    }
}

TEST(SettingsStore, WritesOnlyChangesAndReplacesADamagedTextAtTheFirstChange) {
    auto* backend = new MemorySettingsBackend;
    backend->Text = "[display]\nzoom=lots\n";
    // Static, so the lambda reaches it without a capture. It survives a repeated run of the test,
    // hence the clear.
    static std::vector<std::string> warned;
    warned.clear();
    SettingsStore store(std::unique_ptr<SettingsBackend>(backend), [](const std::string& l) { warned.push_back(l); });
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("using the defaults"), std::string::npos) << warned[0];
    // Unchanged values are not written, so the damaged text stays in place until something really
    // changes.
    EXPECT_FALSE(store.Change(store.Values()));
    EXPECT_EQ(backend->Writes, 0);
    Settings s = store.Values();
    s.Zoom = 2;
    EXPECT_TRUE(store.Change(s));
    EXPECT_EQ(backend->Writes, 1);
    EXPECT_TRUE(ParseSettings(*backend->Text).Values == s);
    EXPECT_FALSE(store.Change(s));
    EXPECT_EQ(backend->Writes, 1);
    // Without a backend the settings live in memory only.
    SettingsStore none;
    // Change reports whether something was written, not whether the values changed: false here,
    // yet the new values are kept.
    EXPECT_FALSE(none.Change(s));
    EXPECT_TRUE(none.Values() == s);
}

// A place that refuses every write until told otherwise (a locked folder, a
// full or switched-off storage).
class RefusingBackend : public SettingsBackend {
public:
    bool Refuse = true;
    // Counted before the refusal, so failed writes count too.
    int Tries = 0;
    std::optional<std::string> Text;
    // No text and no message: the store takes this as nothing saved yet and starts from the
    // defaults without a warning.
    std::optional<std::string> Read(std::string&) override { return std::nullopt; }
    bool Write(const std::string& text) override {
        ++Tries;
        if (Refuse) return false;
        Text = text;
        return true;
    }
    std::string Describe() const override { return "settings place"; }
};

TEST(SettingsStore, AWriteThatFailsIsSaidOnceAndTheValuesStayForTheRun) {
    auto* backend = new RefusingBackend;
    static std::vector<std::string> warned;
    warned.clear();
    SettingsStore store(std::unique_ptr<SettingsBackend>(backend), [](const std::string& l) { warned.push_back(l); });
    EXPECT_TRUE(warned.empty()) << "nothing there yet is no problem";
    Settings s = store.Values();
    // Each zoom differs from the one before, so all three calls are real changes and reach the
    // backend.
    for (int zoom = 2; zoom <= 4; ++zoom) {
        s.Zoom = zoom;
        EXPECT_FALSE(store.Change(s));
        EXPECT_EQ(store.Values().Zoom, zoom) << "the run keeps what the player chose";
    }
    EXPECT_EQ(backend->Tries, 3) << "each change is tried: the place may come back";
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("cannot write the settings place"), std::string::npos) << warned[0];
    // Writable again: the next change is written, and a later failure is
    // news again.
    backend->Refuse = false;
    s.FullScreen = true;
    EXPECT_TRUE(store.Change(s));
    ASSERT_TRUE(backend->Text);
    // The whole record is written, so the zoom of 4 that was refused before arrives together with
    // the full screen setting.
    EXPECT_TRUE(ParseSettings(*backend->Text).Values == s);
    backend->Refuse = true;
    s.Zoom = 5;
    EXPECT_FALSE(store.Change(s));
    EXPECT_EQ(warned.size(), 2u);
}

TEST(KeyNames, SpellingsAndTheDefaultTableHasNoClash) {
    const struct {
        const char* in;
        // Empty means the text is no key name. Alt may be joined to another key, but Alt+Alt and
        // Ctrl+X are refused.
        const char* out;
    } cases[] = {{"Left", "Left"}, {"a", "A"},         {" Z ", "Z"},       {"control", "Ctrl"}, {"CTRL", "Ctrl"},
                 {"Escape", "Esc"}, {"pageup", "PgUp"}, {"F5", "F5"},       {"f12", "F12"},      {"F0", ""},
                 {"F25", ""},       {"7", "7"},         {"alt+return", "Alt+Return"},           {"Alt+Alt", ""},
                 {"Ctrl+X", ""},    {"", ""},           {"Nothing", ""},    {"+", "+"}};
    for (const auto& c : cases) EXPECT_EQ(CanonicalKeyName(c.in), c.out) << c.in;
    EXPECT_EQ(BindingsProblem(DefaultBindings()), "");
    for (const ActionInfo& a : Actions()) EXPECT_EQ(ActionFromSettingName(a.SettingName), a.Id) << a.SettingName;
}

TEST(KeyNames, ThePagesKeyboardEventsGiveTheDesktopsNames) {
    const struct {
        // code is the physical key and key the character it gives. Letters go by position, so KeyA
        // with 'q' is still A; signs go by character, so Equal gives = or +. With an empty or
        // unidentified code the character decides, and a pair that fits no known name gives an
        // empty one.
        const char* code;
        const char* key;
        const char* name;
    } cases[] = {
        {"ArrowLeft", "ArrowLeft", "Left"}, {"KeyA", "q", "A"},          {"KeyW", "z", "W"},
        {"Space", " ", "Space"},            {"ControlLeft", "Control", "Ctrl"},
        {"ControlRight", "Control", "Ctrl"}, {"KeyZ", "y", "Z"},         {"KeyP", "p", "P"},
        {"KeyM", "m", "M"},                 {"Escape", "Escape", "Esc"}, {"Equal", "=", "="},
        {"Equal", "+", "+"},                {"NumpadAdd", "+", "+"},     {"Minus", "-", "-"},
        {"F11", "F11", "F11"},              {"Enter", "Enter", "Return"}, {"Digit7", "7", "7"},
        {"", " ", "Space"},                 {"Unidentified", "d", "D"},  {"IntlRo", "\\", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyNameFromDom(c.code, c.key), c.name) << c.code << " " << c.key;
}

}  // namespace
