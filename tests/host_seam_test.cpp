// The seam every front end walks through, tried as a front end would: an
// event posted and what its update says changed or asks for; the menu's
// entries with their labels and enabled flags; pad readings turned into
// presses and moves; taps at a point of the shown picture; and the outer
// loop's Tick on a clock, through waits, stalls and pauses.
#include <gtest/gtest.h>

#include "session_driver.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "host/events/key_script.h"
#include "host/session/post_script.h"
#include "host/session/session.h"
#include "host/settings/options.h"
#include "state/hiscore.h"

namespace {

constexpr int64_t kMs = kNsPerMs;
// The same two bits are expected when a pause ends, so a row with kPausedNow may describe either
// direction. Rows where the shown picture changes too, as when the sign appears or goes, add
// kChangedPicture.
constexpr uint32_t kPausedNow = kChangedPause | kChangedMenu;  // a pause that shows no sign

// A reading is the pad's whole state at one moment, not a change: whatever is not listed is up and
// the stick is centred, so an empty reading means everything let go. A negative stickX leans left,
// as the row with -32768 shows.
PadReading Holding(std::initializer_list<PadButton> buttons, int stickX = 0, int stickY = 0) {
    PadReading r;
    for (PadButton b : buttons) r.Set(b, true);
    r.StickX = stickX;
    r.StickY = stickY;
    return r;
}

// Each row: the events before (their updates unread), the event, then the
// update's change and ask bits, whether the event was taken from others,
// and the status that follows.
TEST(SessionSeam, EachEventSaysWhatChangedAndWhatTheFrontEndIsAsked) {
    using Events = std::vector<InputEvent>;
    // Used both as the tested event and as set-up. Two of these in a row pause and go on again
    // with no key-up between them, because only KeyDown's third argument marks a repeat from a
    // held key.
    const InputEvent p = input::KeyDown("P");
    const struct Case {
        const char* name;
        Events before;
        InputEvent event;
        // Holds change and ask bits together and is compared for equality, so an unexpected extra
        // bit fails a row just as a missing one does.
        uint32_t changes;
        bool taken;
        // The rows are filled by position, so the four flags at their end read taken, running,
        // sign, soundOn. "P pauses and shows the sign" ends in true, false, true, true: taken, not
        // running, sign shown, sound still on.
        bool running, sign, soundOn;
    } cases[] = {
        {"P pauses and shows the sign", {}, p, kPausedNow | kChangedPicture, true, false, true, true},
        {"P again goes on", {p}, p, kPausedNow | kChangedPicture, true, true, false, true},
        {"a held P repeating does nothing", {}, input::KeyDown("P", false, true), 0, true, true, false, true},
        {"M turns the sound off", {}, input::KeyDown("M"), kChangedSound | kChangedSettings, true, true, false, false},
        {"Esc asks for the menu", {}, input::KeyDown("Esc"), kAskMenu, true, true, false, true},
        {"F11 asks for full screen", {}, input::KeyDown("F11"), kAskFullScreen, true, true, false, true},
        {"Alt+Return too", {}, input::KeyDown("Return", true), kAskFullScreen, true, true, false, true},
        {"+ asks to zoom in, and the page keeps it", {}, input::KeyDown("+"), kAskZoomIn, false, true, false, true},
        {"a move is taken and changes nothing shown", {}, input::KeyDown("Left"), 0, true, true, false, true},
        {"an unbound key is left to others", {}, input::KeyDown("Q"), 0, false, true, false, true},
        {"the menu opened pauses without a sign", {}, input::MenuOpened(), kPausedNow, false, false, false, true},
        {"the menu closed goes on", {input::MenuOpened()}, input::MenuClosed(), kPausedNow, false, true, false, true},
        {"Esc in the menu asks to close it", {input::MenuOpened()}, input::KeyDown("Esc"), kAskCloseMenu, true,
         false, false, true},
        {"typing in the menu is the menu's", {input::MenuOpened()}, input::KeyDown("A"), 0, false, false, false,
         true},
        {"focus lost pauses with the sign", {}, input::Focus(false), kPausedNow | kChangedPicture, false, false,
         true, true},
        {"focus back goes on", {input::Focus(false)}, input::Focus(true), kPausedNow | kChangedPicture, false, true,
         false, true},
        {"focus lost before the loop runs pauses nothing", {}, input::Focus(false, false), 0, false, true, false,
         true},
        {"focus lost over the player's pause changes nothing", {p}, input::Focus(false), 0, false, false, true, true},
        {"About asks for the box and pauses", {}, input::Chosen(MenuAction::About),
         kAskAbout | kPausedNow | kChangedPicture, false, false, true, true},
        {"About closed keeps the player's pause", {input::Chosen(MenuAction::About)}, input::AboutClosed(),
         kPausedNow, false, false, true, true},
        {"Pause chosen", {}, input::Chosen(MenuAction::Pause), kPausedNow | kChangedPicture, false, false, true,
         true},
        {"Options chosen shows the screen", {}, input::Chosen(MenuAction::Options), kPausedNow | kChangedPicture,
         false, false, false, true},
        {"Restart chosen", {}, input::Chosen(MenuAction::Restart), kChangedMenu | kChangedPicture, false, true,
         false, true},
        {"Quit chosen", {}, input::Chosen(MenuAction::Quit), kChangedMenu | kAskQuit, false, true, false, true},
        {"the hall of fame chosen shows its page, the game waiting", {}, input::Chosen(MenuAction::HallOfFame),
         kPausedNow | kChangedPicture, false, false, false, true},
        {"the settings chosen as they are change nothing", {}, input::SettingsChosen(Settings{}), 0, false, true,
         false, true},
        {"a game speed", {}, input::GameSpeed(60), kChangedSettings, false, true, false, true},
        {"a tap with no screen to tap changes nothing", {}, input::Tap(10, 10), 0, false, true, false, true},
        {"a tap on the options screen shows it again", {input::Chosen(MenuAction::Options)}, input::Tap(10, 10),
         kChangedPicture, false, false, false, true},
        {"a pad's Start pressed asks for the menu", {input::PadRead(0, {})},
         input::PadRead(0, Holding({PadButton::Start})), kAskMenu, false, true, false, true},
        {"a pad's Back pressed pauses", {input::PadRead(0, {})}, input::PadRead(0, Holding({PadButton::Back})),
         kPausedNow | kChangedPicture, false, false, true, true},
        {"a pad that comes with Start held presses nothing", {}, input::PadRead(0, Holding({PadButton::Start})), 0,
         false, true, false, true},
    };
    // Every row gets its own store and session, so rows can be added or reordered without touching
    // the others; whatever state a row needs has to come from its "before" events.
    for (const Case& c : cases) {
        // Declared ahead of the session because the setup holds only its address. Locals are
        // destroyed in reverse order, so the store outlives the session that uses it.
        MemoryScoreStore best;
        SessionSetup setup;
        setup.HiScoreStore = &best;
        // Needed for the row that chooses Quit: the menu test below expects that entry only in a
        // session set up with CanQuit.
        setup.CanQuit = true;
        Session s(setup);
        s.Start();
        // These updates are dropped on purpose, and their bits must not turn up again in the
        // update under test. With P posted first, losing the focus has to report 0; bits left over
        // from the pause would break that row.
        for (const InputEvent& e : c.before) s.Post(e);
        const SessionUpdate u = s.Post(c.event);
        EXPECT_EQ(u.Changes, c.changes) << c.name;
        EXPECT_EQ(u.Taken, c.taken) << c.name;
        // The contents of the About box travel with the request for it: present exactly when
        // kAskAbout is set, so a front end can read them after testing that bit alone.
        EXPECT_EQ(u.About.has_value(), u.Has(kAskAbout)) << c.name;
        EXPECT_EQ(s.Status().Running, c.running) << c.name;
        EXPECT_EQ(s.Status().ShowsPausedSign, c.sign) << c.name;
        EXPECT_EQ(s.Status().SoundOn, c.soundOn) << c.name;
        // What changed is said once: the next update starts afresh.
        EXPECT_EQ(s.Post(input::KeyUp("F12")).Changes, 0u) << c.name;
    }
}

// A best run kept by an earlier game: the hotel game's first game, played
// once for every row that needs it.
struct KeptRunStore : ScoreStore, BestRunStore {
    int32_t Load() override { return Best; }
    // Replaces the score and leaves Run as it was. Only SaveBestWithRun sets the two together, so
    // that the kept run belongs to the kept score.
    void Save(int32_t best) override { Best = best; }
    // An empty string stands for no run kept, which is how a fresh store starts and what the menu
    // test relies on for its disabled Watch entry.
    std::string LoadBestRun() override { return Run; }
    void SaveBestWithRun(int32_t best, const std::string& run) override {
        Best = best;
        Run = run;
    }
    int32_t Best = 0;
    std::string Run;
};

// Replays a recorded key script through a real session, so the run that ends up in the store was
// written by the session itself, not made up by the test. Only HiScoreStore is set in the setup;
// the same object receives both the score and the run.
KeptRunStore PlayedHotelGame() {
    std::ifstream in(std::string(DORB_GOLDEN_KEYS) + "/hotel_game.keys", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto script = ParseScript(text.str(), error);
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions can only be used in functions
    // returning void. When parsing fails, the loop below is skipped through its "&& script" test
    // and the store comes back empty, which the caller catches.
    EXPECT_TRUE(script.has_value()) << error;
    KeptRunStore store;
    SessionSetup setup;
    setup.HiScoreStore = &store;
    Session s(setup);
    s.Start();
    size_t cursor = 0;
    for (int f = 1; f <= 2500 && script; ++f) {
        // Frames count from 1, and a frame's script events are posted before that frame is
        // stepped. Swapping the two calls would make each key act one frame late and the replay
        // would drift from the recorded game.
        PostScriptFrame(s, *script, cursor, f);
        Step(s);
    }
    return store;
}

// Each row: the front end, the best run kept or not, what happened, and the
// entries as the menu shows them: label, then "-" when disabled, "*" when
// checked, "|" before an entry with a separator above it.
TEST(SessionSeam, TheMenusEntriesLabelsAndEnabledFlagsComeFromTheSession) {
    // Played once, outside the loop, since it steps up to 2500 frames; the rows that need a kept
    // run take a copy.
    const KeptRunStore played = PlayedHotelGame();
    // Fatal, because with no run the "kept" rows would fail one after another for a reason that
    // has nothing to do with the menu.
    ASSERT_FALSE(played.Run.empty()) << "the hotel game sets a best score";
    using namespace std::string_literals;
    // The online board's entries, always offered: the board says when it has
    // none or cannot be reached.
    const std::string ranked = " Ra&nked game Daily ran&ked game Online &board";
    // What is done after Start and before the menu is read. The second Watch choice is expected to
    // stop the playback that the first one began.
    enum Then { Nothing, Paused, WatchChosen, WatchChosenTwice };
    const struct Case {
        const char* name;
        bool canQuit, kept;
        Then then;
        // The whole menu as one string, entries in order with a space between them. The &
        // characters belong to the labels and are compared as they stand, so moving one within a
        // label fails the row.
        std::string entries;
        bool watching;
    } cases[] = {
        {"the desktop", true, false, Nothing,
         "&Restart &About... &Pause &Options... &Watch best run- &Hall of fame &Daily challenge"s + ranked + " |&Quit", false},
        {"the page has no Quit", false, false, Nothing, "&Restart &About... &Pause &Options... &Watch best run- &Hall of fame &Daily challenge"s + ranked,
         false},
        {"paused, Pause is checked", false, false, Paused, "&Restart &About... &Pause* &Options... &Watch best run- &Hall of fame &Daily challenge"s + ranked,
         false},
        {"no best run: choosing Watch shows nothing", false, false, WatchChosen,
         "&Restart &About... &Pause &Options... &Watch best run- &Hall of fame &Daily challenge"s + ranked, false},
        {"a best run kept", false, true, Nothing, "&Restart &About... &Pause &Options... &Watch best run &Hall of fame &Daily challenge"s + ranked, false},
        {"watching it, the entry stops it", false, true, WatchChosen,
         "&Restart &About... &Pause &Options... Stop &watching &Hall of fame &Daily challenge"s + ranked, true},
        {"stopped again", false, true, WatchChosenTwice, "&Restart &About... &Pause &Options... &Watch best run &Hall of fame &Daily challenge"s + ranked,
         false},
    };
    for (const Case& c : cases) {
        KeptRunStore store;
        // A copy, so nothing a session saves in one row can reach the next row through "played".
        if (c.kept) store = played;
        SessionSetup setup;
        setup.HiScoreStore = &store;
        setup.CanQuit = c.canQuit;
        Session s(setup);
        s.Start();
        if (c.then == Paused) Press(s, "P");
        if (c.then == WatchChosen || c.then == WatchChosenTwice) {
            const SessionUpdate u = Choose(s, MenuAction::WatchBestRun);
            // Expected even when there is no run to show: the menu counts as changed either way,
            // and Why tells the two outcomes apart.
            EXPECT_TRUE(u.Has(kChangedMenu)) << c.name;
            EXPECT_EQ(u.Why, c.kept ? "" : "no best run kept yet") << c.name;
        }
        if (c.then == WatchChosenTwice) Choose(s, MenuAction::WatchBestRun);
        std::string shown;
        for (const MenuEntry& e : s.Menu()) {
            if (!shown.empty()) shown += ' ';
            // The marks go on in a fixed order: separator, label, disabled, checked. While paused
            // the Pause entry becomes "&Pause*", with no run kept the Watch entry becomes "&Watch
            // best run-", and Quit becomes "|&Quit".
            shown += (e.SeparatorBefore ? "|" : "") + e.Label + (e.Enabled ? "" : "-") + (e.Checked ? "*" : "");
            // Each action offered must survive the trip to its name and back, so an entry added to
            // the menu needs a name that both functions know.
            EXPECT_EQ(MenuActionFromName(MenuActionName(e.Action)), e.Action) << c.name;
        }
        EXPECT_EQ(shown, c.entries) << c.name;
        EXPECT_EQ(s.Status().Watching, c.watching) << c.name;
    }
}

// One pad's readings in turn, and another pad's: each row is one reading
// (or the pad pulled out, or the menu opened or closed) and then what the
// update asks, the menu step, and the moves every pad holds.
TEST(SessionSeam, PadReadingsBecomePressesOnceAndMovesUntilLetGo) {
    // MenuUp is the menu opening and MenuDown its closing, not steps of its cursor. Those two use
    // neither the pad nor the reading of their row, and Gone uses only the pad number.
    enum Kind { Read, Gone, MenuUp, MenuDown };
    // Within this test the name hides the Step function that PlayedHotelGame calls, so a frame
    // cannot be stepped here by that plain name.
    const struct Step {
        const char* name;
        Kind kind;
        int pad;
        PadReading reading;
        uint32_t asked;
        std::optional<PadMenuStep> step;
        // The moves of all pads joined. Pad 0 holding left and A with pad 1 holding down gives
        // Left, Down and Fire; once pad 0 is gone, only Down remains.
        Keys moves;
        bool paused;
    } steps[] = {
        {"a pad comes", Read, 0, {}, 0, {}, {}, false},
        {"Start pressed", Read, 0, Holding({PadButton::Start}), kAskMenu, {}, {}, false},
        {"Start held is no new press", Read, 0, Holding({PadButton::Start}), 0, {}, {}, false},
        {"let go", Read, 0, {}, 0, {}, {}, false},
        {"Start pressed again", Read, 0, Holding({PadButton::Start}), kAskMenu, {}, {}, false},
        {"the stick left, A held", Read, 0, Holding({PadButton::A}, -32768), 0, {}, {.Left = true, .Fire = true},
         false},
        {"a second pad holds the D-pad down", Read, 1, Holding({PadButton::DpadDown}), 0, {},
         {.Left = true, .Down = true, .Fire = true}, false},
        {"the first pad pulled out", Gone, 0, {}, 0, {}, {.Down = true}, false},
        {"Back pressed between two readings still counts", Read, 1,
         [] {
             PadReading r = Holding({PadButton::DpadDown});
             // Back is up in the reading itself and appears only in the Pressed mask, at the bit
             // given by its enum value. That is a button pushed and let go between two readings,
             // which comparing the held buttons alone would miss.
             r.Pressed = 1u << static_cast<int>(PadButton::Back);
             return r;
         }(),
         0, {}, {.Down = true}, true},
        {"Back again goes on", Read, 1,
         [] {
             PadReading r = Holding({PadButton::DpadDown});
             // The same mask as in the row before counts as a second press and ends the pause, so
             // Pressed reports presses since the last reading and is not compared with the
             // previous mask.
             r.Pressed = 1u << static_cast<int>(PadButton::Back);
             return r;
         }(),
         0, {}, {.Down = true}, false},
        {"the menu opens; the pad is read anew", MenuUp, 1, {}, 0, {}, {.Down = true}, true},
        {"let go in the menu", Read, 1, {}, 0, {}, {}, true},
        {"the D-pad steps the menu", Read, 1, Holding({PadButton::DpadUp}), 0, PadMenuStep::Up, {}, true},
        {"A chooses", Read, 1, Holding({PadButton::DpadUp, PadButton::A}), 0, PadMenuStep::Choose, {}, true},
        {"the menu closed: what worked it plays nothing until let go", MenuDown, 1, {}, 0, {}, {}, false},
        {"still held", Read, 1, Holding({PadButton::DpadUp, PadButton::A}), 0, {}, {}, false},
        {"all let go", Read, 1, {}, 0, {}, {}, false},
        {"they play again", Read, 1, Holding({PadButton::DpadUp, PadButton::A}), 0, {}, {.Up = true, .Fire = true},
         false},
    };
    MemoryScoreStore best;
    SessionSetup setup;
    setup.HiScoreStore = &best;
    Session s(setup);
    s.Start();
    // One session runs through all the rows, each starting where the last one left it, so
    // inserting or moving a row changes what the later ones must expect.
    for (const Step& st : steps) {
        SessionUpdate u;
        switch (st.kind) {
            case Read: u = s.Post(input::PadRead(st.pad, st.reading)); break;
            case Gone: u = s.Post(input::PadGone(st.pad)); break;
            case MenuUp: u = s.Post(input::MenuOpened()); break;
            case MenuDown: u = s.Post(input::MenuClosed()); break;
        }
        // Asked leaves out the change bits: Back pauses the game in one of these rows and the
        // expected value is still 0.
        EXPECT_EQ(Asked(u), st.asked) << st.name;
        // Empty while the menu is closed, and a held button steps only once: with up still held
        // and A newly pressed, the answer is Choose and not another Up.
        EXPECT_EQ(u.MenuStep, st.step) << st.name;
        EXPECT_EQ(s.Status().MovesHeld, st.moves) << st.name;
        EXPECT_EQ(!s.Status().Running, st.paused) << st.name;
    }
}

// A click or tap where the picture is shown, at its size, lands on the
// screen's own pixel; off the picture, nowhere.
TEST(SessionSeam, ATapLandsOnTheScreenPixelUnderIt) {
    // The position and the shown size share the front end's units; the result is scaled to the
    // screen and rounded down. At double size 145 gives 72.5 and so pixel 72; at half size 100
    // gives 200. The right and bottom edges are already outside, and a width of 0 gives no pixel.
    const struct {
        double x, y, width, height;
        int screenX, screenY;
    } cases[] = {
        {0, 0, kScreenWidth, kScreenHeight, 0, 0},
        {289.9, 229.9, kScreenWidth, kScreenHeight, 289, 229},
        {145, 115, 2 * kScreenWidth, 2 * kScreenHeight, 72, 57},
        {869.9, 689.9, 3 * kScreenWidth, 3 * kScreenHeight, 289, 229},
        {100, 100, 145, 115, 200, 200},  // shown at half size
        {kScreenWidth, 0, kScreenWidth, kScreenHeight, -1, -1},
        {0, kScreenHeight, kScreenWidth, kScreenHeight, -1, -1},
        {-0.5, 10, kScreenWidth, kScreenHeight, -1, -1},
        {10, 10, 0, kScreenHeight, -1, -1},
    };
    for (const auto& c : cases) {
        const InputEvent e = input::Tap(c.x, c.y, c.width, c.height);
        // Tap does the conversion itself, so no session is needed here. When either coordinate is
        // off the picture both become -1, as with x at kScreenWidth and y at 0.
        EXPECT_EQ(e.X, c.screenX) << c.x << "," << c.y << " on " << c.width << "x" << c.height;
        EXPECT_EQ(e.Y, c.screenY) << c.x << "," << c.y << " on " << c.width << "x" << c.height;
    }
}

// The outer loop on a front end's clock: each row is a Tick at a time, or
// an event first, and what the Tick says: a frame stepped, how long to wait,
// the period since the last frame and whether that spanned a stall.
TEST(SessionSeam, TickStepsOnOneTimelineWaitsAndStartsAfreshAfterAStallOrAPause) {
    const int64_t period = kFramePeriodMs * kMs;  // 33 ms
    // The rows share one session and one clock, so each depends on those before it. A frame run
    // half a millisecond early waits 33.5 ms, which puts the next at 66 ms, on the old beat. After
    // the stall at 1000 ms the beat restarts there, and the next frame is due at 1033 ms.
    const struct Row {
        const char* name;
        std::optional<InputEvent> event;
        int64_t nowNs;
        bool stepped, idle;
        // periodNs is -1 when no frame was stepped, and also when there is no earlier frame to
        // measure from: the first frame, the first after a pause, and a front end that paces
        // itself. The stall row measures 1000 - 66 = 934 ms.
        int64_t waitNs, periodNs;
        bool afterStall;
    } rows[] = {
        {"the first frame is due at once", {}, 0, true, false, period, -1, false},
        {"too early: wait for the rest", {}, 10 * kMs, false, false, period - 10 * kMs, -1, false},
        {"within a millisecond of due", {}, period - kMs / 2, true, false, period + kMs / 2, period - kMs / 2,
         false},
        {"on time", {}, 2 * period, true, false, period, period + kMs / 2, false},
        {"a stall: one frame, a new timeline", {}, 1000 * kMs, true, false, period, 1000 * kMs - 2 * period, true},
        {"no burst after it", {}, 1001 * kMs, false, false, period - kMs, -1, false},
        {"late but less than a period: no frame is made up", {}, 1000 * kMs + period + 20 * kMs, true, false,
         31 * kMs, period + 20 * kMs, false},
        {"paused: idle, look again a period later", input::KeyDown("P"), 1100 * kMs, false, true, period, -1, false},
        {"still paused", {}, 1200 * kMs, false, true, period, -1, false},
        {"going on: at once, a new timeline", input::KeyDown("P"), 1300 * kMs, true, false, period, -1, false},
        {"half speed: twice the period", input::GameSpeed(50), 1300 * kMs + period, true, false, 2 * period, period,
         false},
        {"a front end that paces itself steps at once", {}, kFrameDueNow, true, false, 0, -1, false},
    };
    MemoryScoreStore best;
    SessionSetup setup;
    setup.HiScoreStore = &best;
    Session s(setup);
    s.Start();
    int64_t frames = 0;
    for (const Row& r : rows) {
        // The event goes in before the Tick at the same row's time, so its effect shows at once:
        // with half speed posted, that very Tick already answers with a wait of two periods.
        if (r.event) s.Post(*r.event);
        const SessionUpdate u = s.Tick(r.nowNs);
        EXPECT_EQ(u.Stepped, r.stepped) << r.name;
        EXPECT_EQ(u.Idle, r.idle) << r.name;
        EXPECT_EQ(u.WaitNs, r.waitNs) << r.name;
        EXPECT_EQ(u.PeriodNs, r.periodNs) << r.name;
        EXPECT_EQ(u.AfterStall, r.afterStall) << r.name;
        // kFrameDueNow is a marker and not a time on the clock, so adding a wait to it would mean
        // nothing.
        if (r.stepped && r.nowNs != kFrameDueNow) {
            // DueNs is the same deadline as WaitNs, given as a point on the front end's clock:
            // stepped at 32.5 ms with 33.5 ms to wait, it is 66 ms.
            EXPECT_EQ(u.DueNs, r.nowNs + u.WaitNs) << r.name;
        }
        frames += r.stepped ? 1 : 0;
        // Checked after each Tick, also those that step nothing, so a burst after the stall or a
        // frame run during the pause would show here. Eight of the twelve rows step.
        EXPECT_EQ(s.Status().FramesStepped, frames) << r.name;
    }
}

}  // namespace
