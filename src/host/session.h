// The session: one running game and everything around the play that is not
// the play. Every front end (the desktop window, the browser page, dorb-sim)
// drives the game through it and only turns its own events into calls here:
// keys by name, focus, the menu's entries, the About box, the clock. The
// session holds the pause and its reasons, the key bindings, the settings,
// the pacing, the sound of each frame and the picture to show, with the
// session's own marks (the PAUSED sign) drawn over a copy of the game's
// screen, never into it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "host/bindings.h"
#include "host/board_api.h"
#include "host/session_board.h"
#include "host/calm.h"
#include "host/credits.h"
#include "host/hall_watch.h"
#include "host/options_screen.h"
#include "host/pacing.h"
#include "host/session_runs.h"
#include "host/settings.h"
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

// Why the game stands still; any one of them is enough, each is lifted on
// its own.
enum PauseReason : uint8_t {
    kPausedByPlayer = 1,  // P, the menu's Pause, About
    kPausedByFocus = 2,   // the window or tab lost the keyboard (when the settings say so)
    kPausedByMenu = 4,    // the menu is open
    kPausedByDialog = 8,  // the About box is open
    kPausedByOptions = 16,  // the options screen is open
    kPausedByHall = 32,     // the hall page (from the menu) or the initials entry is open
};

enum class MenuAction { Restart, About, Pause, Quit, Options, HallOfFame, DailyChallenge, RankedGame, DailyRanked, OnlineBoard };

// What a key asks of the front end beyond the game: things only a window can
// do, and the menu it shows in its own way.
enum class FrontEndRequest { None, OpenMenu, ZoomIn, ZoomOut, FullScreen };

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
};

// What opening the About box hands to the front end.
struct AboutOpening {
    std::array<CreditEntry, kCreditTableSize> Credits;
    int FirstCredit = 0;  // drawn with the game's generator, as it always was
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

    Game& game() { return *game_; }
    const Game& game() const { return *game_; }

    // ---- settings
    const Settings& settings() const { return store_->Values(); }
    void ChangeSettings(const Settings& values);

    // ---- keys: names as the bindings table writes them (CanonicalKeyName)
    // A key went down; alt: Alt was held with it. Game keys are held until
    // they go up; the session's own actions act at once; the rest is asked of
    // the front end.
    FrontEndRequest KeyDown(const std::string& name, bool alt = false);
    void KeyUp(const std::string& name);
    // The front end no longer hears releases (focus lost, an overlay took
    // the keyboard): nothing stays held.
    void ReleaseAllKeys();
    // A pad button went down, by SDL's name (pads.h). On the options screen
    // it works the screen (or is the button being bound); otherwise the
    // buttons bound to pause and the menu act, and fire is held through
    // SetPadMoves. While the front end's menu is open its own steps apply
    // (PadMenuStepOf). A name that is no button does nothing.
    FrontEndRequest PadButtonDown(const std::string& name);
    // The pads' and the touch pad's moves, as of now.
    void SetPadMoves(const Keys& moves) { padMoves_ = moves; }
    void SetTouchMoves(const Keys& moves) { touchMoves_ = moves; }
    // The moves every source holds together.
    Keys MovesHeld() const;

    // ---- pause
    bool Running() const { return pause_ == 0; }
    bool PausedBy(PauseReason r) const { return (pause_ & r) != 0; }
    uint8_t PauseReasons() const { return pause_; }
    // The player's pause (P, the menu's Pause, a pad's Back).
    void TogglePause() { SetPause(kPausedByPlayer, !PausedBy(kPausedByPlayer)); }
    void SetPause(PauseReason r, bool on);
    // The window or tab gained or lost the keyboard.
    void FocusChanged(bool hasFocus);

    // ---- menu
    void MenuOpened();
    void MenuClosed();
    bool MenuOpen() const { return PausedBy(kPausedByMenu); }
    // An entry chosen (after the menu closed). About pauses and returns true
    // when the front end is to show the About box (call OpenAbout).
    void Choose(MenuAction action);
    bool QuitRequested() const { return quitRequested_; }

    // ---- options screen (drawn over the picture; options_screen.h)
    // Opens it (the menu's "Options..."); the game waits until it closes.
    void OpenOptions();
    bool OptionsOpen() const { return options_.IsOpen(); }
    // A pad's button, or a front end's own control, on the open screen.
    void OptionsCommand(::OptionsCommand c);
    // A click or tap at a point of the 290 x 230 screen.
    void OptionsTap(int x, int y);
    const OptionsScreen& optionsScreen() const { return options_; }

    // ---- About
    // The box opens: the game pauses (and stays paused after the box closes,
    // until the player goes on) and the first credit is drawn.
    AboutOpening OpenAbout();
    void CloseAbout() { SetPause(kPausedByDialog, false); }
    // "Ok" of the poke row with the boxes' texts.
    PokeResult ApplyCheat(const std::string& address, const std::string& value);

    // ---- sound
    bool SoundOn() const { return settings().SoundOn; }
    void ToggleSound();

    // ---- frames
    FramePacer& pacer() { return pacer_; }
    // One frame with the moves held now; nothing when the game stands still.
    // True when a frame was stepped.
    bool StepFrame() { return StepFrame(MovesHeld()); }
    // One frame with the given moves (dorb-sim's script, the page's test hooks).
    bool StepFrame(const Keys& moves);
    int64_t FramesStepped() const { return framesStepped_; }
    const Keys& LastMoves() const { return lastMoves_; }
    // The last frame's events (its sounds, for a front end that mixes them
    // itself): the shown game's while a run or the demo is shown.
    const FrameEvents& Events() const;
    // The last frame's sound (MixSound only; silence while the sound is
    // off): kSamplesPerFrame samples at full speed, more at a lower game
    // speed, so the sound lasts as long as the frame.
    const std::vector<int16_t>& FrameSound() const { return frameSound_; }
    Synth& synth() { return *synth_; }

    // The picture to show: the game's screen, with the session's marks over
    // a copy of it when there are any. Valid until the next call.
    const Bitmap& Picture();
    // Whether the picture carries the PAUSED sign.
    bool ShowsPausedSign() const { return PausedBy(kPausedByPlayer) || PausedBy(kPausedByFocus); }

    // ---- runs: recording, the best run, watching, the demo (session_runs.h)
    // The replay of the run so far, ending with the live game's score.
    std::string RecordingText() const;
    // The run that set the kept best score; empty when there is none.
    const std::string& BestRun() const;
    // Shows a replay in place of the live game, which stands still meanwhile;
    // false with one line in why when it cannot be played.
    bool WatchReplay(const std::string& text, std::string* why = nullptr);
    // The best run; false with "no best run kept yet" when there is none.
    bool WatchBestRun(std::string* why = nullptr);
    void StopWatching();
    bool Watching() const;
    bool ShowingDemo() const;
    SessionRuns& runs() { return *runs_; }

    // ---- hall of fame and daily challenge (session_hall.h)
    SessionHall& hall() { return *hall_; }
    const SessionHall& hall() const { return *hall_; }
    // Today is this day from now on, the clock no longer asked (dorb-sim's
    // --today, the page's test hooks); a day that is not YYYY-MM-DD is ignored.
    void SetToday(const std::string& day);
    // Opens the hall page (the menu's "Hall of fame"); the game waits.
    void OpenHallPage();
    // A hall screen (the page or the initials entry) has the input.
    bool HallScreenOpen() const;
    // A new run from start-up with the day's seed, whose first game goes to
    // the day's table (the menu's "Daily challenge" with today, dorb-sim's
    // --daily); false for a day that is not YYYY-MM-DD.
    bool StartDaily(const std::string& day);

    // ---- the online board (session_board.h): the front end performs the
    // requests due by its clock (ms) and hands back each answer.
    SessionBoard& board() { return *board_; }
    const SessionBoard& board() const { return *board_; }
    std::vector<BoardRequest> TakeBoardRequests(int64_t nowMs);
    void BoardAnswered(const BoardAnswer& answer, int64_t nowMs);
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
        io(s.framesStepped_);
        io(s.framesMixed_);
        OptionsScreen::StateFields(io, s.options_);
        CalmPicture::StateFields(io, s.calm_);
        if constexpr (std::is_same_v<std::remove_const_t<S>, Session>) HallWatch::StateFields(io, s.hall_->Watch());
        else HallWatch::StateFields(io, s.hallWatch_);
        SessionRuns::StateFields(io, *s.runs_);
    }

private:
    void OnPauseChanged();
    FrontEndRequest KeyWhileShowing(const std::optional<Action>& action);
    void ApplySettings();
    void TakeOptionsInput(const OptionsInput& in);
    FrontEndRequest HallKey(const std::string& name);
    void HallCommand(::OptionsCommand c);
    void AfterHallInput(const std::optional<std::string>& watch);
    void BoardPageCommand(::OptionsCommand c);
    // What the board asks of the session now: the name entry, a ranked game.
    void FollowBoard();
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
    bool todayFromClock_ = false;
    uint8_t pause_ = 0;
    bool quitRequested_ = false;
    std::set<std::string> held_;
    Keys padMoves_, touchMoves_, lastMoves_;
    FramePacer pacer_;
    int64_t framesStepped_ = 0;
    std::vector<int16_t> frameSound_;
    int64_t framesMixed_ = 0;
    FrontEndControls controls_;
    OptionsScreen options_;
    CalmPicture calm_;
    Bitmap picture_;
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

// Draws the title's mark of a game speed below 100%, in the top right corner.
void DrawSpeedMark(const Game& g, Bitmap& picture, int speedPercent);
