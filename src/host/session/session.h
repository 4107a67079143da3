// The session: one running game and everything around the play that is not
// the play. Every front end (the desktop window, the browser page, the
// RetroArch core, dorb-sim) drives the game through it with a handful of
// calls: it posts what happens as events (Post), lets the session run the
// outer loop on its clock (Tick), and carries out what the answers ask. The
// session holds the pause and its reasons, the key and pad bindings, the
// settings, the pacing, the sound of each frame and the picture to show,
// with the session's own marks (the PAUSED sign) drawn over a copy of the
// game's screen, never into it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "host/board/board_api.h"
#include "host/board/session_board.h"
#include "host/events/input_event.h"
#include "host/input/bindings.h"
#include "host/runs/hall_watch.h"
#include "host/runs/session_runs.h"
#include "host/screens/calm.h"
#include "host/screens/credits.h"
#include "host/screens/options_screen.h"
#include "host/session/pacing.h"
#include "host/settings/settings.h"
#include "sound/synth.h"
#include "state/cheats.h"
#include "state/game.h"

class BoardKeep;
class HallFiles;
class ScoreStore;
class SessionBoard;
class SessionHall;
class SessionRuns;
struct SessionLoad;

struct SessionSetup {
    uint64_t Seed = 1;
    ScoreStore* HiScoreStore = nullptr;  // where the best score is kept; null: memory only
    // Where the settings are kept; null: the defaults, kept in memory.
    SettingsStore* Settings = nullptr;
    // Where the online board's player and sent games are kept; null: memory.
    BoardKeep* Board = nullptr;
    // The page is served by a board (it answered /api/health): with no
    // [board] url set, the board is the page's own origin.
    bool BoardSameOrigin = false;
    // The session mixes each frame's sound itself (the page, dorb-sim); the
    // desktop's audio thread mixes from the frame's events instead.
    bool MixSound = false;
    // After 20 s on the title without input a demo plays (the window and
    // the page; dorb-sim only with --demo).
    bool DemoOnTitle = false;
    // The front end sizes its own window: the options offer zoom and full screen.
    bool WindowControls = false;
    // The menu offers Quit (the desktop).
    bool CanQuit = false;
    // Where the hall of fame is kept; null: memory for the run.
    HallFiles* Hall = nullptr;
    // A player types initials after a game that enters the hall (the window,
    // the page, the core); otherwise (dorb-sim) the game is entered at once
    // with Initials (or the last ones) and the hall draws nothing.
    bool AskInitials = false;
    std::string Initials;
    // Today's UTC day, YYYY-MM-DD: the day of the hall's entries and of the
    // daily challenge.
    std::string Today;
    // Today is asked of the clock again at each game over, each opening of
    // the hall page and each daily challenge (the window, the page, the
    // core), so a game left running overnight is dated right; otherwise
    // (dorb-sim) Today stays.
    bool TodayFromClock = false;
    // Trouble with the hall's files, in one line (a hall that cannot be
    // read, a failed save); null: not told.
    std::function<void(const std::string&)> HallWarn;
    // The front end passes keys and pad buttons by name: the options offer
    // the keys page (not the RetroArch core, whose front end maps the pad).
    bool KeyBindings = true;
    // The front end says when it loses the keyboard: the options offer to
    // pause then (not the RetroArch core, whose front end pauses itself).
    bool FocusEvents = true;
    // The front end performs the board's requests (the window, the page
    // built with the board): the options show the board and the player.
    bool SpeaksWithBoard = false;
};

// What a front end may ask of the session at any time besides the update.
struct SessionStatus {
    uint8_t PauseReasons = 0;
    bool Running = true;         // no reason to stand still
    bool ShowsPausedSign = false;  // the picture carries PAUSED (the player's pause or focus)
    bool SoundOn = true;
    bool MenuOpen = false;
    bool OptionsOpen = false;
    bool HallOpen = false;       // a hall screen (the page or the initials entry) has the input
    bool Watching = false;       // a run is shown in place of the live game
    bool ShowingDemo = false;
    bool QuitRequested = false;
    int64_t FramesStepped = 0;   // live frames
    Keys LastMoves;              // the moves of the last live frame
    Keys MovesHeld;              // the moves every source holds now
    bool PausedBy(PauseReason r) const { return (PauseReasons & r) != 0; }
};

class Session {
public:
    // Start-up: the best score loaded, cheat mode and museum page reset, the
    // sheets shared, the generator seeded.
    explicit Session(const SessionSetup& setup);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The window is shown for the first time: the title.
    void Start();

    // An event of the front end's (input_event.h), as it happens.
    SessionUpdate Post(const InputEvent& event);
    // The outer loop: steps a frame when one is due on the front end's
    // steady clock (nanoseconds), or at once with kFrameDueNow; says how long
    // to wait and what changed since the last Post or Tick.
    SessionUpdate Tick(int64_t nowNs);

    // The picture to show: the game's screen, with the session's marks over
    // a copy of it when there are any. Valid until the next call.
    const Bitmap& Picture();
    // The last frame's sound (MixSound only; silence while the sound is
    // off): kSamplesPerFrame samples at full speed, more at a lower game
    // speed, so the sound lasts as long as the frame.
    const std::vector<int16_t>& FrameSound() const { return frameSound_; }
    // The last frame's events (its sounds, for a front end that mixes them
    // itself): the shown game's while a run or the demo is shown.
    const FrameEvents& Events() const;

    const SessionStatus& Status() const;
    const Settings& settings() const { return store_->Values(); }
    // The menu as it is to be shown now.
    std::vector<MenuEntry> Menu() const;
    const OptionsScreen& optionsScreen() const { return options_; }
    // The live game, for traces and tests.
    Game& game() { return *game_; }
    const Game& game() const { return *game_; }

    // ---- runs (runs/session_runs.h)
    // The replay of the run so far, ending with the live game's score.
    std::string RecordingText() const;
    // The run that set the kept best score; empty when there is none.
    const std::string& BestRun() const;
    // Shows a replay in place of the live game, which stands still meanwhile;
    // false with one line in why when it cannot be played.
    bool WatchReplay(const std::string& text, std::string* why = nullptr);

    // ---- hall of fame and daily challenge (runs/session_hall.h; the menu's
    // entries open the hall page and start the day's challenge)
    SessionHall& hall() { return *hall_; }
    const SessionHall& hall() const { return *hall_; }
    // Today is this day from now on, the clock no longer asked (dorb-sim's
    // --today, the page's test hooks); a day that is not YYYY-MM-DD is ignored.
    void SetToday(const std::string& day);
    // A new run from start-up with the day's seed, whose first game goes to
    // the day's table (the menu's "Daily challenge" with today, dorb-sim's
    // --daily); false for a day that is not YYYY-MM-DD.
    bool StartDaily(const std::string& day);

    // ---- the online board (board/session_board.h): the front end performs the
    // requests due by its clock (ms) and hands back each answer.
    SessionBoard& board() { return *board_; }
    const SessionBoard& board() const { return *board_; }
    std::vector<BoardRequest> TakeBoardRequests(int64_t nowMs);
    // What the answer changed, as a Post's update says it.
    SessionUpdate BoardAnswered(const BoardAnswer& answer, int64_t nowMs);
    // When the next request falls due (-1: none waits on the clock).
    int64_t BoardDueMs() const;
    // The page's own server answered as a board (or stopped doing so).
    void SetBoardSameOrigin(bool on);
    // Opens the online board's pages (the menu's entry, Right on the hall
    // page's day column); the game waits.
    void OpenBoardPage();
    // A new run from start-up with a ticket's seed: the ranked game, whose
    // replay goes to the board at its game over.
    void StartRanked(const RankedStart& start);

    // ---- save states (the bytes in session_state.h, the code in
    // session_save.cpp): the whole session in a fixed size
    // (kSessionStateBytes); false with why when it cannot be saved or the
    // bytes are not a state of this version, leaving the session as it was.
    bool SaveState(uint8_t* out, size_t size, std::string* why = nullptr) const;
    bool LoadState(const uint8_t* data, size_t size, std::string* why = nullptr);

    // The fields a save state keeps (state/state_io.h); s: this class, or a
    // SessionLoad to read into. The session's runs come last (their texts
    // grow).
    template <class Io, class S>
    static void StateFields(Io& io, S& s) {
        ::StateFields(io, *s.game_);
        ::StateFields(io, *s.synth_);
        io.Below(s.pause_, 32);
        io.Items(s.held_, 64, [](auto& io, auto& key) { io.Text(key, 4096); });
        ::StateFields(io, s.padMoves_);
        ::StateFields(io, s.touchMoves_);
        ::StateFields(io, s.lastMoves_);
        ::StateFields(io, s.scriptMoves_);
        io.Items(s.pads_, 16, [](auto& io, auto& pad) { ::StateFields(io, pad); });
        io(s.framesStepped_);
        io(s.framesMixed_);
        OptionsScreen::StateFields(io, s.options_);
        CalmPicture::StateFields(io, s.calm_);
        if constexpr (std::is_same_v<std::remove_const_t<S>, Session>) HallWatch::StateFields(io, s.hall_->Watch());
        else HallWatch::StateFields(io, s.hallWatch_);
        SessionRuns::StateFields(io, *s.runs_);
    }

private:
    // What each kind of event does.
    void OnKey(const InputEvent& e, SessionUpdate& u);
    void OnPadButton(PadButton button, SessionUpdate& u);
    void OnPadReading(int index, const PadReading& reading, SessionUpdate& u);
    void OnFocus(bool hasFocus, bool pauses);
    void AskOfAction(Action action, SessionUpdate& u);
    void KeyWhileShowing(const std::optional<Action>& action, SessionUpdate& u);
    void Choose(MenuAction action, SessionUpdate& u);
    void OpenAbout(SessionUpdate& u);
    PokeResult ApplyCheat(const std::string& address, const std::string& value);
    bool StepFrame(const Keys& moves);
    Keys MovesHeld() const;
    bool Running() const { return pause_ == 0; }
    bool PausedBy(PauseReason r) const { return (pause_ & r) != 0; }
    // The front end's menu (or the page's About box) has the keyboard and the pads.
    bool MenuOpen() const { return PausedBy(kPausedByMenu); }
    bool ShowsPausedSign() const { return PausedBy(kPausedByPlayer) || PausedBy(kPausedByFocus); }
    void SetPause(PauseReason r, bool on);
    void TogglePause() { SetPause(kPausedByPlayer, !PausedBy(kPausedByPlayer)); }
    void ReleaseAllKeys();
    void ChangeSettings(const Settings& values);
    void ToggleSound();
    void ApplySettings();
    void OpenOptions();
    // The options screen's board row as the board stands now.
    void ShowBoardOnOptions();
    void TakeOptionsInput(const OptionsInput& in);
    SessionUpdate Take(SessionUpdate u);
    void HallKey(const std::string& name);
    void HallCommand(OptionsCommand c);
    void AfterHallInput(const std::optional<std::string>& watch);
    void BoardPageCommand(OptionsCommand c);
    // What the board asks of the session now: the name entry, a ranked game.
    void FollowBoard();
    void OpenHallPage();
    bool HallScreenOpen() const;
    const Bitmap& MarkedPicture();
    // Today from the clock again, when the session follows it.
    void FollowClock();

    std::unique_ptr<SessionRuns> runs_;  // before game_: the game's store
    std::unique_ptr<Game> game_;
    std::unique_ptr<SessionHall> hall_;
    std::unique_ptr<Synth> synth_;
    std::unique_ptr<SettingsStore> ownStore_;
    SettingsStore* store_ = nullptr;
    bool mixSound_ = false;
    bool canQuit_ = false;
    bool todayFromClock_ = false;
    uint8_t pause_ = 0;
    bool quitRequested_ = false;
    uint32_t changes_ = 0;  // what changed since the last update handed out
    std::set<std::string> held_;
    std::vector<PadState> pads_;
    Keys padMoves_, touchMoves_, scriptMoves_, lastMoves_;
    FramePacer pacer_;
    int64_t framesStepped_ = 0;
    std::vector<int16_t> frameSound_;
    int64_t framesMixed_ = 0;
    FrontEndControls controls_;
    OptionsScreen options_;
    CalmPicture calm_;
    Bitmap picture_;
    mutable SessionStatus status_;
    // The pixels of the last two pictures handed out are never drawn over,
    // loads or not: a front end may show the last one again, or still be
    // reading it while the next frame is made (RetroArch takes screenshots
    // on a thread of its own). A buffer about to be drawn into that is one
    // of them first trades places with a spare (Unhanded); a load swaps in
    // the game it read and keeps the old one for the next load to read into.
    void Unhanded(Bitmap& target);
    std::array<const void*, 2> handed_{};
    std::array<Bitmap, 3> spare_;
    std::unique_ptr<SessionLoad> load_;
    std::unique_ptr<SessionBoard> board_;
    bool boardSameOrigin_ = false;
};
