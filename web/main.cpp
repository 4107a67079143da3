// The browser front end: start-up, the paced frame loop, keys, the pause
// (the menu's and the automatic one while the page is away), the best score in
// the browser's storage, and the calls the page's menu and About overlay make.
// The page's own script (page.js) draws the overlays and the touch pad; the
// game itself is the same core the desktop runs.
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

#include "about/credits.h"
#include "game/frame.h"
#include "state/cheats.h"
#include "state/helpers.h"
#include "sound/synth.h"
#include "state/hiscore.h"

namespace {

// A frame later than this past its time counts as a stall: the loop starts
// afresh from now instead of hurrying to catch up.
constexpr double kStallMs = kFramePeriodMs;
// Timers are set in whole milliseconds; a frame may start this much before its
// time rather than wait another timer round.
constexpr double kEarlyToleranceMs = 1.0;
// Whatever happens to the timeline, two frames are never closer than this.
constexpr double kShortestPeriodMs = 30.0;
// Recent frame periods kept for the page's figures.
constexpr int kPeriodLog = 1024;

// Bits of a key mask as the page and the test hooks pass them.
enum KeyBit : int { kBitLeft = 1, kBitRight = 2, kBitUp = 4, kBitDown = 8, kBitFire = 16 };

struct HeldKeys {
    bool Left = false, Right = false, Up = false, Down = false, Fire = false;
};

struct FrontEnd {
    Game game;
    bool Paused = false;       // the menu's pause; About sets it
    bool Hidden = false;       // the tab is not shown
    bool Unfocused = false;    // the window does not have the keyboard
    bool OverlayOpen = false;  // the menu or the About box is up
    bool Manual = false;       // frames only through the test hooks
    HeldKeys Keyboard;
    int TouchMask = 0;
    bool TimerArmed = false;
    double Due = -1;         // when the next frame is to start; -1: at once
    double LastStart = -1;   // start of the previous frame; -1 after a pause
    int64_t FramesStepped = 0;
    std::vector<uint32_t> Rgba;  // the screen in the canvas's byte order
    std::array<CreditEntry, kCreditTableSize> Credits;
    std::array<std::string, 5> Memo;
    std::string PokeError;
    // Figures: recent periods (ms), whether each came right after a stall or
    // a pause, and what a frame costs (step, conversion and drawing).
    Synth Sound;
    std::vector<int16_t> FrameSound = std::vector<int16_t>(kSamplesPerFrame);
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
// One frame of sound (48 kHz mono, 16-bit) for the page's audio output.
EM_JS(void, PageQueueSound, (const int16_t* samples, int count), {
    dorbPage.queueSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count));
});
EM_JS(int, PageDocumentHidden, (), { return document.hidden ? 1 : 0; });
EM_JS(int, PageHasFocus, (), { return document.hasFocus() ? 1 : 0; });

// ---- keys ------------------------------------------------------------------

Keys PollKeys() {
    Keys k;
    k.Left = fe->Keyboard.Left || (fe->TouchMask & kBitLeft);
    k.Right = fe->Keyboard.Right || (fe->TouchMask & kBitRight);
    k.Up = fe->Keyboard.Up || (fe->TouchMask & kBitUp);
    k.Down = fe->Keyboard.Down || (fe->TouchMask & kBitDown);
    k.Fire = fe->Keyboard.Fire || (fe->TouchMask & kBitFire);
    return k;
}

Keys KeysFromMask(int mask) {
    Keys k;
    k.Left = mask & kBitLeft;
    k.Right = mask & kBitRight;
    k.Up = mask & kBitUp;
    k.Down = mask & kBitDown;
    k.Fire = mask & kBitFire;
    return k;
}

void ReleaseAllKeys() {
    fe->Keyboard = HeldKeys{};
    fe->TouchMask = 0;
}

// The game key a keyboard event names, or nullptr.
bool* GameKeyOf(const EmscriptenKeyboardEvent& e) {
    if (!std::strcmp(e.key, "ArrowLeft") || !std::strcmp(e.key, "Left")) return &fe->Keyboard.Left;
    if (!std::strcmp(e.key, "ArrowRight") || !std::strcmp(e.key, "Right")) return &fe->Keyboard.Right;
    if (!std::strcmp(e.key, "ArrowUp") || !std::strcmp(e.key, "Up")) return &fe->Keyboard.Up;
    if (!std::strcmp(e.key, "ArrowDown") || !std::strcmp(e.key, "Down")) return &fe->Keyboard.Down;
    if (!std::strcmp(e.key, " ") || !std::strcmp(e.key, "Spacebar") || !std::strcmp(e.code, "Space"))
        return &fe->Keyboard.Fire;
    return nullptr;
}

bool IsEscape(const EmscriptenKeyboardEvent& e) {
    return !std::strcmp(e.key, "Escape") || !std::strcmp(e.key, "Esc");
}

// ---- best score ------------------------------------------------------------

// The browser's side of the game's best-score store: the bytes of a
// "Hiscore.dat" file kept in local storage, damaged bytes reading as 0.
class LocalStorageScoreStore : public ScoreStore {
public:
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

// ---- frames ----------------------------------------------------------------

void Present() {
    const Bitmap& screen = fe->game.Screen;
    const size_t n = screen.Pixels.size();
    if (fe->Rgba.size() != n) fe->Rgba.assign(n, 0);
    // 0x00RRGGBB words to R, G, B, A bytes.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = screen.Pixels[i];
        fe->Rgba[i] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
    PagePresent(fe->Rgba.data(), screen.Width, screen.Height);
}

// The frame's sound: its events start their effects, then one frame's worth
// of samples goes to the page. No frame, no sound: a paused game is silent.
void PlayFrameEvents(const FrameEvents& events) {
    RenderFrameSound(fe->Sound, events, fe->FrameSound.data());
    PageQueueSound(fe->FrameSound.data(), kSamplesPerFrame);
}

void RunFrame(const Keys& keys) {
    const double t0 = emscripten_get_now();
    StepFrame(fe->game, keys);
    PlayFrameEvents(fe->game.Events);
    Present();
    ++fe->FramesStepped;
    const double cost = emscripten_get_now() - t0;
    fe->CostSumMs += cost;
    if (cost > fe->CostMaxMs) fe->CostMaxMs = cost;
    ++fe->CostCount;
}

bool Running() {
    return !fe->Manual && !fe->Paused && !fe->Hidden && !fe->Unfocused && !fe->OverlayOpen;
}

void LogPeriod(double ms, bool afterGap) {
    if (static_cast<int>(fe->Periods.size()) >= kPeriodLog) {
        fe->Periods.erase(fe->Periods.begin());
        fe->PeriodAfterGap.erase(fe->PeriodAfterGap.begin());
    }
    fe->Periods.push_back(ms);
    fe->PeriodAfterGap.push_back(afterGap ? 1 : 0);
}

void OnFrameTimer(void*);

void ArmTimer(double delayMs) {
    if (fe->TimerArmed) return;
    fe->TimerArmed = true;
    emscripten_set_timeout(OnFrameTimer, std::floor(std::max(0.0, delayMs)), nullptr);
}

// One frame on the game's own 33 ms timeline. The timeline is kept, not
// restarted from each late frame, so the mean period stays 33 ms; a frame a
// whole period late (the tab stalled) starts a new timeline at once instead
// of running the missed frames in a burst.
void OnFrameTimer(void*) {
    fe->TimerArmed = false;
    if (!Running()) {
        fe->LastStart = -1;  // resumed later: no period spans the pause
        fe->Due = -1;
        return;
    }
    double now = emscripten_get_now();
    if (fe->Due >= 0 && now < fe->Due - kEarlyToleranceMs) {
        ArmTimer(std::ceil(fe->Due - now));
        return;
    }
    bool afterGap = fe->LastStart < 0;
    if (fe->Due < 0 || now > fe->Due + kStallMs) {
        afterGap = afterGap || fe->Due >= 0;
        fe->Due = now;
    }
    if (fe->LastStart >= 0) LogPeriod(now - fe->LastStart, afterGap);
    fe->LastStart = now;
    RunFrame(PollKeys());
    // The early tolerance may take a little off the next period; the
    // shortest period still holds.
    fe->Due = std::max(fe->Due + kFramePeriodMs, now + kShortestPeriodMs + kEarlyToleranceMs);
    ArmTimer(fe->Due - emscripten_get_now());
}

// Called whenever one of the reasons to stand still comes or goes.
void UpdateLoop() {
    const bool away = fe->Hidden || fe->Unfocused;
    PageShowPauseState(fe->Paused ? 1 : 0, away ? 1 : 0);
    if (Running()) ArmTimer(0);
}

// ---- page events -----------------------------------------------------------

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    if (IsEscape(*e)) {
        if (e->repeat) return EM_TRUE;
        if (fe->OverlayOpen) PageCloseOverlay();
        else PageOpenMenu();
        return EM_TRUE;
    }
    // The overlays take the keyboard: typing, Tab and Enter work there as usual.
    if (fe->OverlayOpen) return EM_FALSE;
    bool* key = GameKeyOf(*e);
    if (!key) return EM_FALSE;
    *key = true;
    return EM_TRUE;  // arrows and space never scroll the page
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void*) {
    bool* key = GameKeyOf(*e);
    if (!key) return EM_FALSE;
    *key = false;
    return fe->OverlayOpen ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    fe->Hidden = e->hidden;
    if (fe->Hidden) ReleaseAllKeys();
    UpdateLoop();
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    fe->Unfocused = true;
    ReleaseAllKeys();  // the releases will go to another window
    UpdateLoop();
    return EM_FALSE;
}

EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void*) {
    fe->Unfocused = false;
    UpdateLoop();
    return EM_FALSE;
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(emscripten_date_now()) * 1000u +
           static_cast<uint64_t>(std::fmod(emscripten_get_now() * 1000.0, 1000.0));
}

}  // namespace

// ---- calls from the page ---------------------------------------------------

extern "C" {

EMSCRIPTEN_KEEPALIVE void dorb_overlay_opened() {
    fe->OverlayOpen = true;
    ReleaseAllKeys();
    UpdateLoop();
}

EMSCRIPTEN_KEEPALIVE void dorb_overlay_closed() {
    fe->OverlayOpen = false;
    ReleaseAllKeys();  // the overlay had the keyboard; releases went to it
    UpdateLoop();
}

// The menu's Restart: the title at once; a pause stays as it was.
EMSCRIPTEN_KEEPALIVE void dorb_restart() { RestartGame(fe->game); }

EMSCRIPTEN_KEEPALIVE void dorb_toggle_pause() {
    fe->Paused = !fe->Paused;
    UpdateLoop();
}

EMSCRIPTEN_KEEPALIVE int dorb_paused() { return fe->Paused ? 1 : 0; }

// Opening About pauses the game (until Pause is chosen again) and draws the
// first credit entry shown, as the desktop dialog does.
EMSCRIPTEN_KEEPALIVE int dorb_about_opened() {
    fe->Paused = true;
    fe->Credits = BuildCredits();
    UpdateLoop();
    return Random(fe->game, kCreditsShown);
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
    const PokeResult r = ApplyPoke(fe->game, address, value);
    fe->PokeError = r.Closes ? std::string() : r.Error;
    return fe->PokeError.c_str();
}

EMSCRIPTEN_KEEPALIVE void dorb_set_touch_keys(int mask) { fe->TouchMask = mask; }

// ---- figures and test hooks (deterministic stepping needs ?step=manual) ----

EMSCRIPTEN_KEEPALIVE void dorb_test_step(int mask) { RunFrame(KeysFromMask(mask)); }
EMSCRIPTEN_KEEPALIVE void dorb_test_poke(const char* address, const char* value) {
    // As typing the texts into the boxes and pressing "Ok".
    ApplyPoke(fe->game, TypeIntoAddressBox(address), TypeIntoValueBox(value));
}
EMSCRIPTEN_KEEPALIVE int dorb_scene() { return fe->game.Scene; }
EMSCRIPTEN_KEEPALIVE int dorb_cheat_mode() { return fe->game.CheatMode; }
EMSCRIPTEN_KEEPALIVE int dorb_hiscore() { return fe->game.HiScore; }
EMSCRIPTEN_KEEPALIVE double dorb_frames_stepped() { return static_cast<double>(fe->FramesStepped); }
EMSCRIPTEN_KEEPALIVE const char* dorb_sprite_text(int slot) {
    if (slot < 0 || slot >= kSpriteSlots) return "";
    const Sprite& s = fe->game.Sprites[static_cast<size_t>(slot)];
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--manual") fe->Manual = true;
    }
    fe->Memo = MemoLines();
    fe->Credits = BuildCredits();
    // What creating and showing the window does: the best score (from the
    // browser's storage here), the sheets, the generator, the title.
    CreateGame(fe->game, seed, &bestStore);
    RestartGame(fe->game);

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
    UpdateLoop();
    // Returning leaves the runtime alive: the timer and the page's events
    // drive the game from here on.
    return 0;
}
