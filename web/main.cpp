// The browser front end to the session: the page's key, focus and
// visibility events turned into session calls, the frame timer the session's
// pacer asks for, the picture and the frame's sound handed to the page, the
// best score and the settings in the browser's local storage, and the calls
// the page's menu and About overlay make. The page's own script (page.js)
// draws the overlays and the touch pad; every rule is the session's.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board_link.h"
#include "host/credits.h"
#include "host/daily.h"
#include "host/session_hall.h"
#include "host/dom_keys.h"
#include "host/pads.h"
#include "host/replay.h"
#include "host/session.h"
#include "state/cheats.h"
#include "state/best_run.h"
#include "state/hall_files.h"
#include "state/hiscore.h"

namespace {

// Recent frame periods kept for the page's figures.
constexpr int kPeriodLog = 1024;

// Bits of a key mask as the page and the test hooks pass them.
enum KeyBit : int { kBitLeft = 1, kBitRight = 2, kBitUp = 4, kBitDown = 8, kBitFire = 16 };

struct FrontEnd {
    std::unique_ptr<SettingsStore> Settings;
    std::unique_ptr<Session> session;
    bool Hidden = false;     // the tab is not shown
    bool Unfocused = false;  // the window does not have the keyboard
    bool Manual = false;     // frames only through the test hooks
    bool TimerArmed = false;
    // The moves each connected pad holds, by the page's pad index.
    std::array<Keys, 16> Pads{};
    std::vector<uint32_t> Rgba;  // the picture in the canvas's byte order
    std::array<CreditEntry, kCreditTableSize> Credits;
    std::array<std::string, 5> Memo;
    std::string PokeError;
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

// ---- keys ------------------------------------------------------------------

Keys KeysFromMask(int mask) {
    return Keys{(mask & kBitLeft) != 0, (mask & kBitRight) != 0, (mask & kBitUp) != 0, (mask & kBitDown) != 0,
                (mask & kBitFire) != 0};
}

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

// One frame with the given moves: the game steps, its sound goes to the
// page and the picture is shown. No frame, no sound: a paused game is silent.
void RunFrame(const Keys& moves) {
    const double t0 = emscripten_get_now();
    if (!session().StepFrame(moves)) return;
    PageQueueSound(session().FrameSound().data(), static_cast<int>(session().FrameSound().size()));
    Present();
    PumpBoard();
    const double cost = emscripten_get_now() - t0;
    fe->CostSumMs += cost;
    if (cost > fe->CostMaxMs) fe->CostMaxMs = cost;
    ++fe->CostCount;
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

// One frame when the session's pacer says it is due.
void OnFrameTimer(void*) {
    fe->TimerArmed = false;
    if (fe->Manual || !session().Running()) return;  // woken again when that changes
    FramePacer& pacer = session().pacer();
    const int64_t now = NowNs();
    if (!pacer.IsDue(now)) {
        ArmTimer(pacer.WaitNs(now) + kNsPerMs - 1);  // rounded up to the timer's whole milliseconds
        return;
    }
    const int64_t due = pacer.DueNs;
    const int64_t period = pacer.FrameStarted(now);
    // A period that spans a stall or a pause is not the pacing's doing.
    if (period >= 0) LogPeriod(static_cast<double>(period) / 1e6, due >= 0 && now - due >= pacer.PeriodNs);
    RunFrame(session().MovesHeld());
    ArmTimer(pacer.WaitNs(NowNs()));
}

// Called whenever one of the reasons to stand still comes or goes: the page
// shows the state, the picture its sign, and the loop wakes when it may run.
void UpdateLoop() {
    const bool away = fe->Hidden || fe->Unfocused;
    PageShowPauseState(session().PausedBy(kPausedByPlayer) ? 1 : 0, away ? 1 : 0);
    Present();
    PumpBoard();  // what the change asked of the board (a name entered, an entry chosen) goes out
    if (!fe->Manual && session().Running()) ArmTimer(0);
}

void FocusMayHaveChanged() {
    if (!fe->Manual) session().FocusChanged(!fe->Hidden && !fe->Unfocused);
    else session().ReleaseAllKeys();
    UpdateLoop();
}

// ---- page events -----------------------------------------------------------

std::string KeyNameOf(const EmscriptenKeyboardEvent& e) { return KeyNameFromDom(e.code, e.key); }

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    const std::string name = KeyNameOf(*e);
    // The options screen and the hall's, drawn on the canvas, have the
    // keyboard while they are open.
    if (session().OptionsOpen() || session().HallScreenOpen()) {
        if (name.empty()) return EM_FALSE;
        if (!e->repeat) {
            session().KeyDown(name, e->altKey);
            UpdateLoop();
        }
        return EM_TRUE;
    }
    // Esc always reaches the menu, and closes whatever overlay is open.
    if (name == "Esc" && session().MenuOpen()) {
        if (!e->repeat) PageCloseOverlay();
        return EM_TRUE;
    }
    // The overlays take the keyboard: typing, Tab and Enter work there as usual.
    if (session().MenuOpen() || name.empty()) return EM_FALSE;
    if (e->repeat) return ActionOfKey(session().settings().Keys, name) ? EM_TRUE : EM_FALSE;
    const uint8_t pauseBefore = session().PauseReasons();
    const FrontEndRequest request = session().KeyDown(name, e->altKey);
    if (session().PauseReasons() != pauseBefore) UpdateLoop();
    switch (request) {
        case FrontEndRequest::OpenMenu: PageOpenMenu(); return EM_TRUE;
        case FrontEndRequest::FullScreen: PageToggleFullScreen(); return EM_TRUE;
        case FrontEndRequest::ZoomIn:
        case FrontEndRequest::ZoomOut: return EM_FALSE;  // the page scales the picture itself
        case FrontEndRequest::None: break;
    }
    // A bound key never scrolls the page or reaches the browser.
    return ActionOfKey(session().settings().Keys, name) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void*) {
    const std::string name = KeyNameOf(*e);
    session().KeyUp(name);
    if (session().MenuOpen()) return EM_FALSE;
    return ActionOfKey(session().settings().Keys, name) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    fe->Hidden = e->hidden;
    FocusMayHaveChanged();
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    fe->Unfocused = true;
    FocusMayHaveChanged();
    return EM_FALSE;
}

EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void*) {
    fe->Unfocused = false;
    FocusMayHaveChanged();
    return EM_FALSE;
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(emscripten_date_now()) * 1000u +
           static_cast<uint64_t>(std::fmod(emscripten_get_now() * 1000.0, 1000.0));
}

}  // namespace

// ---- calls from the page ---------------------------------------------------

extern "C" {

// The menu or the About box is up: it has the keyboard, and the game waits.
EMSCRIPTEN_KEEPALIVE void dorb_overlay_opened() {
    session().MenuOpened();
    UpdateLoop();
}

EMSCRIPTEN_KEEPALIVE void dorb_overlay_closed() {
    session().MenuClosed();
    session().CloseAbout();
    UpdateLoop();
}

// The menu's Restart: the title at once; a pause stays as it was.
EMSCRIPTEN_KEEPALIVE void dorb_restart() {
    session().Choose(MenuAction::Restart);
    Present();
}

// The best run's text for "Share run"; empty when none is kept.
EMSCRIPTEN_KEEPALIVE const char* dorb_best_run() { return session().BestRun().c_str(); }
// Watches a replay's text (the best run, or a shared link's); "" when it
// plays, else the one line saying why not.
EMSCRIPTEN_KEEPALIVE const char* dorb_watch(const char* text) {
    static std::string why;
    why.clear();
    if (!session().WatchReplay(text ? text : "", &why) && why.empty()) why = "cannot play it";
    UpdateLoop();
    return why.c_str();
}
EMSCRIPTEN_KEEPALIVE int dorb_watching() { return session().Watching() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void dorb_stop_watching() { session().StopWatching(); }

EMSCRIPTEN_KEEPALIVE void dorb_toggle_pause() {
    session().Choose(MenuAction::Pause);
    UpdateLoop();
}

EMSCRIPTEN_KEEPALIVE int dorb_paused() { return session().PausedBy(kPausedByPlayer) ? 1 : 0; }

// Opening About pauses the game (until Pause is chosen again) and draws the
// first credit entry shown.
EMSCRIPTEN_KEEPALIVE int dorb_about_opened() {
    const AboutOpening opening = session().OpenAbout();
    fe->Credits = opening.Credits;
    UpdateLoop();
    return opening.FirstCredit;
}

EMSCRIPTEN_KEEPALIVE int dorb_credits_shown() { return kCreditsShown; }

// Field 0..3 of a credit entry: real name, nickname, message, link.
EMSCRIPTEN_KEEPALIVE const char* dorb_credit_field(int index, int field) {
    if (index < 0 || index >= kCreditTableSize) return "";
    const CreditEntry& e = fe->Credits[static_cast<size_t>(index)];
    switch (field) {
        case 0: return e.RealName.c_str();
        case 1: return e.Nickname.c_str();
        case 2: return e.Message.c_str();
        case 3: return e.Link.c_str();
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
    const PokeResult r = session().ApplyCheat(address, value);
    fe->PokeError = r.Closes ? std::string() : r.Error;
    return fe->PokeError.c_str();
}

// One standard-layout pad as the page read it: bit i for button i held (0
// to 16) and the left stick. The session's pad bindings say which buttons fire.
EMSCRIPTEN_KEEPALIVE void dorb_pad_reading(int index, int bits, int stickX, int stickY) {
    if (index < 0 || index >= static_cast<int>(fe->Pads.size())) return;
    PadReading r;
    for (int i = 0; i < 32; ++i)
        if (const std::optional<PadButton> b = PadButtonFromStandardIndex(i)) r.Set(*b, (bits >> i) & 1);
    r.StickX = stickX;
    r.StickY = stickY;
    fe->Pads[static_cast<size_t>(index)] = PadFlags(r, session().settings().PadButtons);
    Keys all;
    for (const Keys& pad : fe->Pads) all |= pad;
    session().SetPadMoves(all);
}

// A pad was pulled out: it holds nothing any more.
EMSCRIPTEN_KEEPALIVE void dorb_pad_gone(int index) {
    dorb_pad_reading(index, 0, 0, 0);
}

// The game is being played: not paused, no menu, not only stepped by the tests.
EMSCRIPTEN_KEEPALIVE int dorb_running() { return !fe->Manual && session().Running() ? 1 : 0; }

// The menu's "Options...", after the menu has closed: the screen is drawn on the canvas.
EMSCRIPTEN_KEEPALIVE void dorb_options_open() {
    session().Choose(MenuAction::Options);
    UpdateLoop();
}
// A pad's button went down, by its index in the standard layout, while the
// page's menu and About box are closed: the session does what it is bound
// to, or works the options screen with it. 1 when the page is to open its
// menu, else 0.
EMSCRIPTEN_KEEPALIVE int dorb_pad_button(int standardIndex) {
    const std::optional<PadButton> b = PadButtonFromStandardIndex(standardIndex);
    if (!b) return 0;
    const FrontEndRequest request = session().PadButtonDown(InfoOf(*b).Name);
    UpdateLoop();
    return request == FrontEndRequest::OpenMenu ? 1 : 0;
}
// A pad's button in the page's menu or About box: 0 nothing, 1 up, 2 down,
// 3 choose, 4 close.
EMSCRIPTEN_KEEPALIVE int dorb_pad_menu_step(int standardIndex) {
    const std::optional<PadButton> b = PadButtonFromStandardIndex(standardIndex);
    const std::optional<PadMenuStep> step = b ? PadMenuStepOf(*b, session().settings().PadButtons) : std::nullopt;
    if (!step) return 0;
    switch (*step) {
        case PadMenuStep::Up: return 1;
        case PadMenuStep::Down: return 2;
        case PadMenuStep::Choose: return 3;
        case PadMenuStep::Close: return 4;
    }
    return 0;
}
// The settings' pad buttons of fire, pause and the menu as the file writes
// them ("a, b"), for the page's test hooks: 0 fire, 1 pause, 2 menu.
EMSCRIPTEN_KEEPALIVE const char* dorb_pad_buttons_of(int row) {
    static std::string text;
    text.clear();
    if (row < 0 || row >= kPadRowCount) return text.c_str();
    for (const std::string& name : session().settings().PadButtons[static_cast<size_t>(kPadRows[row])])
        text += (text.empty() ? "" : ", ") + name;
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE int dorb_options_is_open() { return session().OptionsOpen() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int dorb_hall_is_open() { return session().HallScreenOpen() ? 1 : 0; }
// Whether a click on the canvas goes to the session (a screen of its own is open).
EMSCRIPTEN_KEEPALIVE int dorb_takes_taps() { return session().OptionsOpen() || session().HallScreenOpen() ? 1 : 0; }
// The menu's "Hall of fame" and "Daily challenge" (today by the page's clock).
EMSCRIPTEN_KEEPALIVE void dorb_hall_open() {
    session().Choose(MenuAction::HallOfFame);
    UpdateLoop();
}
EMSCRIPTEN_KEEPALIVE void dorb_daily() {
    session().Choose(MenuAction::DailyChallenge);
    UpdateLoop();
}
// The menu's "Ranked game" (0), "Daily ranked game" (1) and "Online board" (2).
EMSCRIPTEN_KEEPALIVE void dorb_board_entry(int entry) {
    ChooseBoardEntry(entry == 0 ? MenuAction::RankedGame : entry == 1 ? MenuAction::DailyRanked : MenuAction::OnlineBoard);
    UpdateLoop();
}
// The test hooks' daily challenge of a given day, as dorb-sim's --daily
// (which also makes it today).
EMSCRIPTEN_KEEPALIVE int dorb_test_daily(const char* day) {
    session().SetToday(day);
    const bool ok = session().StartDaily(day);
    UpdateLoop();
    return ok ? 1 : 0;
}
// The hall's table of a day ("" the main one) as dorb-sim --print-hall
// writes it, without the file column: "rank initials score date" lines.
EMSCRIPTEN_KEEPALIVE const char* dorb_hall_lines(const char* day) {
    static std::string text;
    text.clear();
    int rank = 0;
    for (const HallEntry* e : HallTable(session().hall().store().Load(), day))
        text += std::to_string(++rank) + " " + e->Initials + " " + std::to_string(e->Score) + " " + e->Date + "\n";
    return text.c_str();
}
// A click or tap on the canvas, in the screen's pixels.
EMSCRIPTEN_KEEPALIVE void dorb_options_tap(int x, int y) {
    session().OptionsTap(x, y);
    UpdateLoop();
}

EMSCRIPTEN_KEEPALIVE void dorb_set_touch_keys(int mask) { session().SetTouchMoves(KeysFromMask(mask)); }

// ---- figures and test hooks (deterministic stepping needs ?step=manual) ----

EMSCRIPTEN_KEEPALIVE void dorb_test_step(int mask) { RunFrame(KeysFromMask(mask)); }
EMSCRIPTEN_KEEPALIVE void dorb_test_poke(const char* address, const char* value) {
    // As typing the texts into the boxes and pressing "Ok".
    session().ApplyCheat(TypeIntoAddressBox(address), TypeIntoValueBox(value));
}
EMSCRIPTEN_KEEPALIVE int dorb_moves_held() {
    const Keys k = session().MovesHeld();
    return (k.Left ? kBitLeft : 0) | (k.Right ? kBitRight : 0) | (k.Up ? kBitUp : 0) | (k.Down ? kBitDown : 0) |
           (k.Fire ? kBitFire : 0);
}
EMSCRIPTEN_KEEPALIVE int dorb_sound_on() { return session().SoundOn() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int dorb_music_volume() { return session().settings().MusicVolume; }
EMSCRIPTEN_KEEPALIVE int dorb_effects_volume() { return session().settings().EffectsVolume; }
EMSCRIPTEN_KEEPALIVE int dorb_scene() { return session().game().Scene; }
EMSCRIPTEN_KEEPALIVE int dorb_cheat_mode() { return session().game().CheatMode; }
EMSCRIPTEN_KEEPALIVE int dorb_hiscore() { return session().game().HiScore; }
EMSCRIPTEN_KEEPALIVE double dorb_frames_stepped() { return static_cast<double>(session().FramesStepped()); }
EMSCRIPTEN_KEEPALIVE const char* dorb_sprite_text(int slot) {
    if (slot < 0 || slot >= kSpriteSlots) return "";
    const Sprite& s = session().game().Sprites[static_cast<size_t>(slot)];
    return s.Visible ? s.Text.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int dorb_period_count() { return static_cast<int>(fe->Periods.size()); }
EMSCRIPTEN_KEEPALIVE double dorb_period(int i) {
    return i >= 0 && i < dorb_period_count() ? fe->Periods[static_cast<size_t>(i)] : 0;
}
EMSCRIPTEN_KEEPALIVE int dorb_period_after_gap(int i) {
    return i >= 0 && i < dorb_period_count() ? fe->PeriodAfterGap[static_cast<size_t>(i)] : 0;
}
EMSCRIPTEN_KEEPALIVE void dorb_clear_figures() {
    fe->Periods.clear();
    fe->PeriodAfterGap.clear();
    fe->CostSumMs = fe->CostMaxMs = 0;
    fe->CostCount = 0;
}
EMSCRIPTEN_KEEPALIVE double dorb_frame_cost_mean() {
    return fe->CostCount ? fe->CostSumMs / static_cast<double>(fe->CostCount) : 0;
}
EMSCRIPTEN_KEEPALIVE double dorb_frame_cost_max() { return fe->CostMaxMs; }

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
    fe->session = std::make_unique<Session>(setup);
    session().Start();
    LinkBoard(session(), [] { UpdateLoop(); });

    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(win, nullptr, EM_TRUE, OnKeyDown);
    emscripten_set_keyup_callback(win, nullptr, EM_TRUE, OnKeyUp);
    emscripten_set_blur_callback(win, nullptr, EM_FALSE, OnBlur);
    emscripten_set_focus_callback(win, nullptr, EM_FALSE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    fe->Hidden = PageDocumentHidden() != 0;
    fe->Unfocused = PageHasFocus() == 0;
    // The title's first frame is shown even before the loop may run.
    if (!fe->Manual) RunFrame(Keys{});
    FocusMayHaveChanged();
    // Returning leaves the runtime alive: the timer and the page's events
    // drive the game from here on.
    return 0;
}
