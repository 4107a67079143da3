// The browser front end to the session: the page's key, focus, visibility,
// pad, touch and menu events posted to the session, a timer that ticks it as
// long as it says to wait, the picture and the frame's sound handed to the
// page, what the session's updates ask carried out by the page, and the best
// score and the settings in the browser's local storage. The page's own
// script (page.js) draws the overlays and the touch pad; every rule is the
// session's.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "board_link.h"
#include "dom_keys.h"
#include "host/events/json_text.h"
#include "host/input/pads.h"
#include "host/runs/daily.h"
#include "host/runs/replay.h"
#include "host/runs/session_hall.h"
#include "host/screens/credits.h"
#include "host/session/pacing.h"
#include "host/session/post_script.h"
#include "host/session/session.h"
#include "state/best_run.h"
#include "state/cheats.h"
#include "state/hall_files.h"
#include "state/hiscore.h"

namespace {

// Recent frame periods kept for the page's figures.
constexpr int kPeriodLog = 1024;

struct FrontEnd {
    std::unique_ptr<SettingsStore> Settings;
    std::unique_ptr<Session> session;
    bool Hidden = false;     // the tab is not shown
    bool Unfocused = false;  // the window does not have the keyboard
    bool Manual = false;     // frames only through the test hooks
    bool TimerArmed = false;
    std::vector<uint32_t> Rgba;  // the picture in the canvas's byte order
    std::array<CreditEntry, kCreditTableSize> Credits;
    std::array<std::string, 5> Memo;
    std::string Text;  // the last text handed to the page
    // The test hooks' script and how far it has run.
    std::vector<ScriptEvent> Script;
    size_t ScriptCursor = 0;
    int ScriptFrame = 0;
    // Figures: recent periods (ms), whether each came right after a stall or
    // a pause, and what a frame costs (step, conversion and drawing).
    std::vector<double> Periods;
    std::vector<uint8_t> PeriodAfterGap;
    double CostSumMs = 0;
    double CostMaxMs = 0;
    int64_t CostCount = 0;
};

FrontEnd* fe = nullptr;

// ---- the page's side -------------------------------------------------------

EM_JS(void, PagePresent, (const uint32_t* rgba, int w, int h), {
    dorbPage.present(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h);
});
EM_JS(void, PageOpenMenu, (), { dorbPage.openMenu(); });
EM_JS(void, PageCloseOverlay, (), { dorbPage.closeOverlay(); });
// A pad's step in the open menu or About box: 1 up, 2 down, 3 choose, 4 close.
EM_JS(void, PageMenuStep, (int step), { dorbPage.menuStep(step); });
EM_JS(void, PageShowPauseState, (int paused, int away), { dorbPage.showPauseState(paused, away); });
// The stored best-score bytes (the Hiscore.dat line) copied into out; their
// count, 0 when nothing readable is stored.
EM_JS(int, PageLoadBestBytes, (char* out, int capacity), {
    const bytes = dorbPage.loadBestBytes();
    const n = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, n), out);
    return n;
});
EM_JS(void, PageStoreBestBytes, (const char* bytes, int n), {
    dorbPage.storeBestBytes(HEAPU8.slice(bytes, bytes + n));
});
// The kept best run's text (its length, 0 when none) and keeping a new one.
EM_JS(int, PageLoadBestRun, (char* out, int capacity), {
    const text = dorbPage.loadBestRun();
    return text ? stringToUTF8(text, out, capacity) : 0;
});
EM_JS(void, PageStoreBestRun, (const char* text), { dorbPage.storeBestRun(UTF8ToString(text)); });
// One frame of sound (48 kHz mono, 16-bit) for the page's audio output.
EM_JS(void, PageQueueSound, (const int16_t* samples, int count), {
    dorbPage.queueSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count));
});
// The stored settings text copied into out; its length, -1 when none is stored.
EM_JS(int, PageLoadSettings, (char* out, int capacity), {
    const text = dorbPage.loadSettings();
    if (text === null) return -1;
    return stringToUTF8(text, out, capacity);
});
EM_JS(int, PageStoreSettings, (const char* text), { return dorbPage.storeSettings(UTF8ToString(text)) ? 1 : 0; });
EM_JS(void, PageToggleFullScreen, (), { dorbPage.toggleFullScreen(); });
EM_JS(int, PageDocumentHidden, (), { return document.hidden ? 1 : 0; });
EM_JS(int, PageHasFocus, (), { return document.hasFocus() ? 1 : 0; });

// ---- settings --------------------------------------------------------------

// The browser's side of the settings store: the settings file's text kept
// in local storage.
class LocalStorageSettings : public SettingsBackend {
public:
    std::optional<std::string> Read(std::string&) override {
        std::vector<char> text(1 << 16);
        const int n = PageLoadSettings(text.data(), static_cast<int>(text.size()));
        if (n < 0) return std::nullopt;
        return std::string(text.data(), static_cast<size_t>(n));
    }
    bool Write(const std::string& text) override { return PageStoreSettings(text.c_str()) != 0; }
    std::string Describe() const override { return "stored settings"; }
};

void WarnOnConsole(const std::string& line) { emscripten_log(EM_LOG_WARN, "%s", line.c_str()); }

// ---- best score ------------------------------------------------------------

// The browser's side of the game's best-score store: the bytes of a
// "Hiscore.dat" file kept in local storage, damaged bytes reading as 0.
class LocalStorageScoreStore : public ScoreStore, public BestRunStore {
public:
    std::string LoadBestRun() override {
        std::vector<char> text(kMostReplayBytes + 2);
        const int n = PageLoadBestRun(text.data(), static_cast<int>(text.size()));
        return std::string(text.data(), static_cast<size_t>(n > 0 ? n : 0));
    }
    // The run first, as the desktop's files: a run that ends with a score
    // other than the kept one is not used.
    void SaveBestWithRun(int32_t best, const std::string& run) override {
        PageStoreBestRun(run.c_str());
        Save(best);
    }
    int32_t Load() override {
        char bytes[64];
        const int n = PageLoadBestBytes(bytes, static_cast<int>(sizeof bytes));
        return DecodeHiScore(std::string(bytes, static_cast<size_t>(n > 0 ? n : 0)));
    }
    void Save(int32_t best) override {
        const std::string bytes = EncodeHiScore(best);
        PageStoreBestBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
};

LocalStorageScoreStore bestStore;

// ---- hall of fame -----------------------------------------------------------

// A hall file's length in UTF-8 bytes; -1 when none is stored, -2 when the
// storage cannot be read.
EM_JS(int, PageHallLength, (const char* name), {
    const text = dorbPage.hallRead(UTF8ToString(name));
    if (text === undefined) return -2;
    if (text === null) return -1;
    return lengthBytesUTF8(text);
});
EM_JS(void, PageHallRead, (const char* name, char* out, int capacity), {
    const text = dorbPage.hallRead(UTF8ToString(name)) || "";
    stringToUTF8(text, out, capacity);
});
EM_JS(int, PageHallWrite, (const char* name, const char* text), {
    return dorbPage.hallWrite(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, PageHallRemove, (const char* name), { dorbPage.hallRemove(UTF8ToString(name)); });
// The names under a prefix, one a line, in memory the caller frees.
EM_JS(char*, PageHallNames, (const char* prefix), {
    const names = dorbPage.hallNames(UTF8ToString(prefix));
    const size = lengthBytesUTF8(names) + 1;
    const out = _malloc(size);
    stringToUTF8(names, out, size);
    return out;
});

// The hall's files in local storage, one item a name. A page runs on one
// thread and each change runs whole between two events, so within a tab no
// lock is needed; tabs open at once each save what they read last.
class LocalStorageHallFiles : public HallFiles {
public:
    bool WithLock(const std::function<void()>& change, std::string&) override {
        change();
        return true;
    }
    HallFileRead Read(const std::string& name, size_t most) override {
        HallFileRead r;
        const int n = PageHallLength(name.c_str());
        if (n == -1) return r;
        if (n < 0 || static_cast<size_t>(n) > most) {
            r.kind = HallFileRead::Unreadable;
            r.Why = n < 0 ? "the browser's storage cannot be read" : "larger than " + std::to_string(most) + " bytes";
            return r;
        }
        std::vector<char> text(static_cast<size_t>(n) + 1);
        PageHallRead(name.c_str(), text.data(), static_cast<int>(text.size()));
        r.kind = HallFileRead::Read;
        r.Bytes.assign(text.data(), static_cast<size_t>(n));
        return r;
    }
    std::string Write(const std::string& name, const std::string& bytes) override {
        return PageHallWrite(name.c_str(), bytes.c_str()) ? std::string() : "the browser's storage is full or off";
    }
    void Remove(const std::string& name) override { PageHallRemove(name.c_str()); }
    std::vector<std::string> Names(const std::string& prefix) override {
        char* joined = PageHallNames(prefix.c_str());
        std::vector<std::string> names;
        std::string all = joined ? joined : "";
        std::free(joined);
        for (size_t pos = 0; pos < all.size();) {
            size_t end = all.find('\n', pos);
            if (end == std::string::npos) end = all.size();
            if (end > pos) names.push_back(all.substr(pos, end - pos));
            pos = end + 1;
        }
        return names;
    }
    std::string Where(const std::string& name) const override { return "the browser's storage (" + name + ")"; }
};

LocalStorageHallFiles hallFiles;

// ---- frames ----------------------------------------------------------------

Session& session() { return *fe->session; }

void Present() {
    const Bitmap& picture = session().Picture();
    const size_t n = picture.Pixels.size();
    if (fe->Rgba.size() != n) fe->Rgba.assign(n, 0);
    // 0x00RRGGBB words to R, G, B, A bytes.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = picture.Pixels[i];
        fe->Rgba[i] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
    PagePresent(fe->Rgba.data(), picture.Width, picture.Height);
}

void LogPeriod(double ms, bool afterGap) {
    if (static_cast<int>(fe->Periods.size()) >= kPeriodLog) {
        fe->Periods.erase(fe->Periods.begin());
        fe->PeriodAfterGap.erase(fe->PeriodAfterGap.begin());
    }
    fe->Periods.push_back(ms);
    fe->PeriodAfterGap.push_back(afterGap ? 1 : 0);
}

int64_t NowNs() { return static_cast<int64_t>(emscripten_get_now() * 1e6); }

void OnFrameTimer(void*);

void ArmTimer(int64_t delayNs) {
    if (fe->TimerArmed) return;
    fe->TimerArmed = true;
    emscripten_set_timeout(OnFrameTimer, std::floor(static_cast<double>(std::max<int64_t>(0, delayNs)) / 1e6),
                           nullptr);
}

// What an update asks of the page: the pause shown, the picture, the menu,
// full screen; and the loop woken when the game may run.
void Follow(const SessionUpdate& u) {
    if (u.Has(kChangedPause) || u.Has(kChangedPicture) || u.Has(kChangedSettings)) {
        const bool away = fe->Hidden || fe->Unfocused;
        PageShowPauseState(session().Status().PausedBy(kPausedByPlayer) ? 1 : 0, away ? 1 : 0);
        Present();
    }
    if (u.Has(kAskMenu)) PageOpenMenu();
    if (u.Has(kAskCloseMenu)) PageCloseOverlay();
    if (u.Has(kAskFullScreen)) PageToggleFullScreen();
    if (u.MenuStep) PageMenuStep(static_cast<int>(*u.MenuStep) + 1);
    if (!fe->Manual && session().Status().Running) ArmTimer(0);
}

SessionUpdate Changed(uint32_t changes) {
    SessionUpdate u;
    u.Changes = changes;
    return u;
}

SessionUpdate Post(const InputEvent& e) {
    const SessionUpdate u = session().Post(e);
    PumpBoard();  // what the event asked of the board (a name entered, an entry chosen) goes out
    Follow(u);
    return u;
}

// One Tick: a stepped frame's sound goes to the page and its picture is
// shown. No frame, no sound: a paused game is silent.
SessionUpdate TickAt(int64_t nowNs) {
    const double t0 = emscripten_get_now();
    const SessionUpdate u = session().Tick(nowNs);
    if (u.Stepped) {
        PageQueueSound(session().FrameSound().data(), static_cast<int>(session().FrameSound().size()));
        Present();
        PumpBoard();
        const double cost = emscripten_get_now() - t0;
        fe->CostSumMs += cost;
        if (cost > fe->CostMaxMs) fe->CostMaxMs = cost;
        ++fe->CostCount;
    }
    return u;
}

void OnFrameTimer(void*) {
    fe->TimerArmed = false;
    if (fe->Manual) return;  // frames only through the test hooks
    const SessionUpdate u = TickAt(NowNs());
    if (u.Idle) return;  // woken again by the event that lifts the pause
    if (u.PeriodNs >= 0) LogPeriod(static_cast<double>(u.PeriodNs) / 1e6, u.AfterStall);
    // Rounded up to the timer's whole milliseconds when no frame was due yet.
    ArmTimer(u.Stepped ? u.DueNs - NowNs() : u.WaitNs + kNsPerMs - 1);
    Follow(u);
}

void FocusMayHaveChanged() {
    // Frames stepped only by the test hooks never pause for the focus.
    Post(input::Focus(!fe->Hidden && !fe->Unfocused, !fe->Manual));
    Follow(Changed(kChangedPause));
}

// ---- page events -----------------------------------------------------------

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const std::string name = KeyNameFromDom(e->code, e->key);
    if (name.empty()) return EM_FALSE;
    const InputEvent event = type == EMSCRIPTEN_EVENT_KEYDOWN ? input::KeyDown(name, e->altKey, e->repeat)
                                                              : input::KeyUp(name);
    // A key the game takes never scrolls the page or reaches the browser.
    return Post(event).Taken ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    fe->Hidden = e->hidden;
    FocusMayHaveChanged();
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    fe->Unfocused = type == EMSCRIPTEN_EVENT_BLUR;
    FocusMayHaveChanged();
    return EM_FALSE;
}

const char* Hand(std::string text) {
    fe->Text = std::move(text);
    return fe->Text.c_str();
}

}  // namespace

// ---- calls from the page ---------------------------------------------------

extern "C" {

// The menu or the About box is up: it has the keyboard, and the game waits.
EMSCRIPTEN_KEEPALIVE void dorb_overlay_opened() { Post(input::MenuOpened()); }

EMSCRIPTEN_KEEPALIVE void dorb_overlay_closed() {
    Post(input::MenuClosed());
    Post(input::AboutClosed());
}

// The menu's entries as the session gives them, a line each:
// "name|label|enabled|checked" (the label with '&' before its letter).
EMSCRIPTEN_KEEPALIVE const char* dorb_menu() {
    std::string text;
    for (const MenuEntry& e : session().Menu())
        text += std::string(MenuActionName(e.Action)) + "|" + e.Label + "|" + (e.Enabled ? "1" : "0") + "|" +
                (e.Checked ? "1" : "0") + "\n";
    return Hand(text);
}

// An entry chosen by name (after the menu closed). About returns the first
// credit to show; otherwise "" when it was done, else why not (the session's
// one line).
EMSCRIPTEN_KEEPALIVE const char* dorb_choose(const char* name) {
    const std::optional<MenuAction> action = MenuActionFromName(name ? name : "");
    if (!action) return Hand("no such entry");
    // The board's entries first find the page's own board, when none is set.
    const bool board =
        *action == MenuAction::RankedGame || *action == MenuAction::DailyRanked || *action == MenuAction::OnlineBoard;
    SessionUpdate u;
    if (board) {
        u = ChooseBoardEntry(*action);
        Follow(u);
    } else {
        u = Post(input::Chosen(*action));
    }
    if (u.About) {
        fe->Credits = u.About->Credits;
        return Hand(std::to_string(u.About->FirstCredit));
    }
    return Hand(u.Why);
}

// The best run's text for "Share run"; empty when none is kept.
EMSCRIPTEN_KEEPALIVE const char* dorb_best_run() { return session().BestRun().c_str(); }
// Watches a replay's text (a shared link's); "" when it plays, else the one
// line saying why not.
EMSCRIPTEN_KEEPALIVE const char* dorb_watch(const char* text) {
    std::string why;
    if (!session().WatchReplay(text ? text : "", &why) && why.empty()) why = "cannot play it";
    Follow(Changed(kChangedPicture));
    return Hand(why);
}

EMSCRIPTEN_KEEPALIVE int dorb_credits_shown() { return kCreditsShown; }

// Field 0..4 of a credit entry: real name, nickname, message, link, and the
// link as a web address to open ("" when it is none).
EMSCRIPTEN_KEEPALIVE const char* dorb_credit_field(int index, int field) {
    if (index < 0 || index >= kCreditTableSize) return "";
    const CreditEntry& e = fe->Credits[static_cast<size_t>(index)];
    switch (field) {
        case 0: return e.RealName.c_str();
        case 1: return e.Nickname.c_str();
        case 2: return e.Message.c_str();
        case 3: return e.Link.c_str();
        case 4: return Hand(WebLinkOf(e.Link));
        default: return "";
    }
}

EMSCRIPTEN_KEEPALIVE const char* dorb_memo_line(int i) {
    if (i < 0 || i >= static_cast<int>(fe->Memo.size())) return "";
    return fe->Memo[static_cast<size_t>(i)].c_str();
}

EMSCRIPTEN_KEEPALIVE int dorb_poke_key_allowed(int typed) {
    if (typed < 0 || typed > 255) return 0;  // neither a blank nor in the set
    return PokeKeyAllowed(static_cast<char>(typed)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int dorb_poke_address_length() { return kPokeAddressLength; }
EMSCRIPTEN_KEEPALIVE int dorb_poke_value_length() { return kPokeValueLength; }

// "Ok" of the poke row; returns the error to show (the box stays open), or
// an empty text when the box closes.
EMSCRIPTEN_KEEPALIVE const char* dorb_apply_poke(const char* address, const char* value) {
    const PokeResult r = Post(input::Poke(address, value)).Poke;
    return Hand(r.Closes ? std::string() : r.Error);
}

// One standard-layout pad as the page read it: bit i for button i held and
// the left stick (-32768..32767). The session finds the presses and the moves.
EMSCRIPTEN_KEEPALIVE void dorb_pad_reading(int index, int bits, int stickX, int stickY) {
    PadReading r;
    for (int i = 0; i < 32; ++i)
        if (const std::optional<PadButton> b = PadButtonFromStandardIndex(i)) r.Set(*b, (bits >> i) & 1);
    r.StickX = stickX;
    r.StickY = stickY;
    Post(input::PadRead(index, r));
}

// A pad was pulled out: it holds nothing any more.
EMSCRIPTEN_KEEPALIVE void dorb_pad_gone(int index) { Post(input::PadGone(index)); }

// A click or tap at (x, y) on the canvas as shown, width x height CSS pixels.
EMSCRIPTEN_KEEPALIVE void dorb_tap(double x, double y, double width, double height) {
    Post(input::Tap(x, y, width, height));
}

// The touch pad's moves: bit 0 left, 1 right, 2 up, 3 down, 4 fire.
EMSCRIPTEN_KEEPALIVE void dorb_set_touch_keys(int mask) {
    Post(input::TouchMoves(Keys{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0, (mask & 16) != 0}));
}

// What the page shows and the tests read, as JSON.
EMSCRIPTEN_KEEPALIVE const char* dorb_state() {
    const SessionStatus& st = session().Status();
    const Settings& set = session().settings();
    const Game& g = session().game();
    const Keys k = st.MovesHeld;
    std::string texts, pads;
    for (const Sprite& s : g.Sprites)
        if (s.Visible && !s.Text.empty()) texts += (texts.empty() ? "" : ",") + JsonString(s.Text);
    for (int row = 0; row < kPadRowCount; ++row) {
        std::string names;
        for (const std::string& name : set.PadButtons[static_cast<size_t>(kPadRows[row])])
            names += (names.empty() ? "" : ", ") + name;
        pads += (row ? "," : "") + JsonString(names);
    }
    const auto flag = [](bool b) { return b ? "true" : "false"; };
    return Hand(std::string("{\"scene\":") + std::to_string(g.Scene) +
                ",\"frames\":" + std::to_string(st.FramesStepped) + ",\"hiscore\":" + std::to_string(g.HiScore) +
                ",\"cheat\":" + std::to_string(g.CheatMode) + ",\"paused\":" + flag(st.PausedBy(kPausedByPlayer)) +
                ",\"moves\":" +
                std::to_string((k.Left ? 1 : 0) | (k.Right ? 2 : 0) | (k.Up ? 4 : 0) | (k.Down ? 8 : 0) |
                               (k.Fire ? 16 : 0)) +
                ",\"soundOn\":" + flag(st.SoundOn) + ",\"musicVolume\":" + std::to_string(set.MusicVolume) +
                ",\"effectsVolume\":" + std::to_string(set.EffectsVolume) + ",\"optionsOpen\":" +
                flag(st.OptionsOpen) + ",\"hallOpen\":" + flag(st.HallOpen) + ",\"watching\":" + flag(st.Watching) +
                ",\"running\":" + flag(!fe->Manual && st.Running) + ",\"padButtons\":[" + pads +
                "],\"texts\":[" + texts + "]}");
}
// The hall of fame and the daily challenge as the menu chooses them (today
// by the page's clock), for the page's test hooks.
EMSCRIPTEN_KEEPALIVE void dorb_hall_open() { Post(input::Chosen(MenuAction::HallOfFame)); }
EMSCRIPTEN_KEEPALIVE void dorb_daily() { Post(input::Chosen(MenuAction::DailyChallenge)); }
// The test hooks' daily challenge of a given day, as dorb-sim's --daily
// (which also makes it today).
EMSCRIPTEN_KEEPALIVE int dorb_test_daily(const char* day) {
    session().SetToday(day ? day : "");
    const bool ok = session().StartDaily(day ? day : "");
    Follow(Changed(kChangedPicture));
    return ok ? 1 : 0;
}
// The hall's table of a day ("" the main one) as dorb-sim --print-hall
// writes it, without the file column: "rank initials score date" lines.
EMSCRIPTEN_KEEPALIVE const char* dorb_hall_lines(const char* day) {
    std::string text;
    int rank = 0;
    for (const HallEntry* e : HallTable(session().hall().store().Load(), day ? day : ""))
        text += std::to_string(++rank) + " " + e->Initials + " " + std::to_string(e->Score) + " " + e->Date + "\n";
    return Hand(text);
}

// ---- figures and test hooks (deterministic stepping needs ?step=manual) ----

// A dorb-sim key script for the frames from the next one on: its lines
// mean here what they mean to dorb-sim.
EMSCRIPTEN_KEEPALIVE const char* dorb_test_script(const char* text) {
    std::string error;
    std::optional<std::vector<ScriptEvent>> script = ParseScript(text ? text : "", error);
    if (!script) return Hand(error);
    fe->Script = std::move(*script);
    fe->ScriptCursor = 0;
    while (fe->ScriptCursor < fe->Script.size() && fe->Script[fe->ScriptCursor].frame <= fe->ScriptFrame)
        ++fe->ScriptCursor;
    return Hand("");
}
// Runs the script's frames up to this one, each shown as it is stepped.
EMSCRIPTEN_KEEPALIVE void dorb_test_run_to(int toFrame) {
    while (fe->ScriptFrame < toFrame) {
        PostScriptFrame(session(), fe->Script, fe->ScriptCursor, ++fe->ScriptFrame);
        TickAt(kFrameDueNow);
    }
}
// Recent frame periods as JSON: ms, and whether each came after a stall or a pause.
EMSCRIPTEN_KEEPALIVE const char* dorb_figures() {
    std::string periods;
    for (size_t i = 0; i < fe->Periods.size(); ++i)
        periods += (i ? "," : "") + std::string("{\"ms\":") + std::to_string(fe->Periods[i]) +
                   ",\"afterGap\":" + (fe->PeriodAfterGap[i] ? "true" : "false") + "}";
    const double mean = fe->CostCount ? fe->CostSumMs / static_cast<double>(fe->CostCount) : 0;
    return Hand("{\"periods\":[" + periods + "],\"meanMs\":" + std::to_string(mean) +
                ",\"maxMs\":" + std::to_string(fe->CostMaxMs) + "}");
}
EMSCRIPTEN_KEEPALIVE void dorb_clear_figures() {
    fe->Periods.clear();
    fe->PeriodAfterGap.clear();
    fe->CostSumMs = fe->CostMaxMs = 0;
    fe->CostCount = 0;
}

}  // extern "C"

// Arguments come from the page: --seed N fixes the generator (otherwise the
// clock seeds it), --manual leaves the frames to the test hooks.
int main(int argc, char** argv) {
    fe = new FrontEnd();
    uint64_t seed = ClockSeed();
    bool askInitials = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--manual") fe->Manual = true;
        else if (arg == "--ask-initials") askInitials = true;
    }
    fe->Memo = MemoLines();
    fe->Credits = BuildCredits();
    // What creating and showing the window does: the best score and the
    // settings (from the browser's storage here), the sheets, the
    // generator, the title.
    fe->Settings = std::make_unique<SettingsStore>(std::make_unique<LocalStorageSettings>(), WarnOnConsole);
    SessionSetup setup;
    setup.Seed = seed;
    setup.HiScoreStore = &bestStore;
    setup.Settings = fe->Settings.get();
    setup.MixSound = true;
    setup.DemoOnTitle = !fe->Manual;  // the test hooks step frames of their own
    setup.Hall = &hallFiles;
    // A player types initials; frames stepped by the test hooks enter a game
    // at once, as dorb-sim does, unless the entry is asked for.
    setup.AskInitials = !fe->Manual || askInitials;
    setup.Today = TodayUtc();
    setup.TodayFromClock = true;
    setup.HallWarn = WarnOnConsole;
    setup.Board = PageBoardKeep();
    setup.SpeaksWithBoard = true;  // a page built without the board shows no board row
    fe->session = std::make_unique<Session>(setup);
    session().Start();
    LinkBoard(session(), [](const SessionUpdate& u) { Follow(u); });
    // The canvas takes the screen's size from the game.
    emscripten_set_canvas_element_size("#screen", kScreenWidth, kScreenHeight);

    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(win, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(win, nullptr, EM_TRUE, OnKey);
    emscripten_set_blur_callback(win, nullptr, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(win, nullptr, EM_FALSE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    fe->Hidden = PageDocumentHidden() != 0;
    fe->Unfocused = PageHasFocus() == 0;
    // The title's first frame is shown even before the loop may run.
    if (!fe->Manual) TickAt(kFrameDueNow);
    FocusMayHaveChanged();
    // Returning leaves the runtime alive: the timer and the page's events
    // drive the game from here on.
    return 0;
}
