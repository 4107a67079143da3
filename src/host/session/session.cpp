// The session: pause reasons, keys, the menu's entries, About and the poke
// row, sound, frames and the picture with the session's marks.
#include "host/session/session.h"

#include "host/input/pads.h"
#include "host/settings/options.h"

#include <algorithm>

#include "game/frame.h"
#include "host/board/session_board.h"
#include "host/runs/daily.h"
#include "host/runs/session_hall.h"
#include "host/runs/session_runs.h"
#include "host/screens/marks.h"
#include "host/session/session_state.h"

Session::Session(const SessionSetup& setup)
    : runs_(std::make_unique<SessionRuns>(setup.HiScoreStore, setup.Seed, setup.DemoOnTitle)),
      game_(std::make_unique<Game>()),
      hall_(std::make_unique<SessionHall>(HallSetup{setup.Hall, setup.HallWarn, setup.AskInitials, setup.Initials})),
      synth_(std::make_unique<Synth>()),
      mixSound_(setup.MixSound),
      canQuit_(setup.CanQuit),
      controls_{setup.WindowControls, setup.KeyBindings, setup.FocusEvents, kBoardBuilt && setup.SpeaksWithBoard},
      board_(std::make_unique<SessionBoard>(setup.Board)),
      boardSameOrigin_(setup.BoardSameOrigin) {
    if (setup.Settings) {
        store_ = setup.Settings;
    } else {
        ownStore_ = std::make_unique<SettingsStore>();
        store_ = ownStore_.get();
    }
    // The game's store is the session's runs, which hand the best score to
    // the front end's store together with the run that set it.
    CreateGame(*game_, setup.Seed, runs_.get());
    if (mixSound_) frameSound_.assign(kSamplesPerFrame, 0);
    hall_->SetToday(setup.Today);
    todayFromClock_ = setup.TodayFromClock;
    FollowClock();
    // The window and the page show the hall before the demo on the idle title.
    runs_->SetHallFirst(setup.DemoOnTitle && setup.AskInitials);
    ApplySettings();
}

Session::~Session() = default;

void Session::Start() { RestartGame(*game_); }

void Session::ChangeSettings(const Settings& values) {
    const Settings before = settings();
    store_->Change(values);
    if (settings() == before) return;
    changes_ |= kChangedSettings;
    if (settings().SoundOn != before.SoundOn) changes_ |= kChangedSound;
    ApplySettings();
}

// What the session itself does with the settings: the volumes of its
// synthesizer and the frame period of the game speed.
void Session::ApplySettings() {
    const Settings& s = settings();
    SetBusVolume(*synth_, SoundBus::Music, s.MusicVolume);
    SetBusVolume(*synth_, SoundBus::Effects, s.EffectsVolume);
    SetMusicInPlay(*synth_, s.MusicInPlay);
    pacer_.PeriodNs = FramePeriodNsAt(s.GameSpeed);
    board_->SetBoard(s.BoardUrl, boardSameOrigin_);
    ShowBoardOnOptions();
}

void Session::ShowBoardOnOptions() {
    SessionBoard::OptionsLines row = board_->OptionsRow(kBoardRowValueChars);
    options_.SetBoardRow(std::move(row.Value), std::move(row.Hint));
}

void Session::OpenOptions() {
    ReleaseAllKeys();
    options_.Open(controls_);
    ShowBoardOnOptions();
    SetPause(kPausedByOptions, true);
    changes_ |= kChangedPicture;
}

void Session::TakeOptionsInput(const OptionsInput& in) {
    changes_ |= kChangedPicture;  // the screen shows every input
    if (in.Changed) ChangeSettings(in.Values);
    if (in.Closed || !options_.IsOpen()) {
        ReleaseAllKeys();
        SetPause(kPausedByOptions, false);
    }
}

// ---- hall of fame --------------------------------------------------------------

bool Session::HallScreenOpen() const { return hall_->EntryOpen() || hall_->PageOpen() || board_->PageOpen(); }

void Session::HallKey(const std::string& name) {
    runs_->NoteInput();
    changes_ |= kChangedPicture;  // the hall's screens show every input
    // Any key ends the attract loop's page, and goes no further.
    if (hall_->AttractPageOpen()) {
        HallCommand(OptionsCommand::Leave);
        return;
    }
    const Bindings& keys = settings().KeyBindings;
    // A name for the board is typed: its letters and figures are letters
    // there, even those bound to moves (A, D, W, S) or fire (Z).
    if (hall_->EntryOpen() && hall_->entry().ForName() && (name.size() == 1 || name == "Space")) {
        if (hall_->EntryLetter(name == "Space" ? ' ' : name[0])) AfterHallInput(std::nullopt);
        return;
    }
    const std::optional<OptionsCommand> c = CommandOfKey(name, keys);
    if (!c && hall_->EntryOpen() && name.size() == 1) {
        // A letter typed on the keyboard goes into the initials.
        if (hall_->EntryLetter(name[0])) AfterHallInput(std::nullopt);
        return;
    }
    if (c) HallCommand(*c);
    else if (ActionOfKey(keys, name) == Action::Sound) ToggleSound();
}

void Session::HallCommand(OptionsCommand c) {
    changes_ |= kChangedPicture;
    if (hall_->EntryOpen()) {
        if (hall_->EntryCommand(c)) AfterHallInput(std::nullopt);
        return;
    }
    if (board_->PageOpen()) return BoardPageCommand(c);
    if (hall_->AttractPageOpen()) {
        hall_->ClosePage();
        runs_->HoldBackMoves();
        ReleaseAllKeys();
        return;
    }
    // Right on the day's column goes on to the online board's pages.
    if (c == OptionsCommand::Right && hall_->PageOpen() && hall_->page().Column() == 1) {
        hall_->ClosePage();
        OpenBoardPage();
        return;
    }
    AfterHallInput(hall_->PageCommand(c));
}

void Session::BoardPageCommand(OptionsCommand c) {
    switch (c) {
        case OptionsCommand::Up: board_->Move(-1); break;
        case OptionsCommand::Down: board_->Move(1); break;
        case OptionsCommand::Left:
            // Left of the first page is the hall page again.
            if (board_->View() == BoardView::AllTime) {
                board_->ClosePage();
                FollowClock();
                hall_->OpenPage(false);
            } else {
                board_->NextView(-1);
            }
            break;
        case OptionsCommand::Right: board_->NextView(1); break;
        case OptionsCommand::Choose: board_->WatchChosen(); break;
        case OptionsCommand::Leave:
            board_->ClosePage();
            AfterHallInput(std::nullopt);
            break;
        case OptionsCommand::Clear: break;
    }
}

void Session::OpenBoardPage() {
    runs_->StopShowing();
    ReleaseAllKeys();
    FollowClock();
    hall_->ClosePage();
    board_->SetToday(hall_->Today());
    board_->OpenPage(BoardView::AllTime);
    SetPause(kPausedByHall, true);
    changes_ |= kChangedPicture;
}

void Session::FollowBoard() {
    if (board_->TakeNameWanted()) {
        if (hall_->OpenNameEntry(board_->LastName(), board_->NameProblem())) {
            runs_->StopShowing();
            ReleaseAllKeys();
            SetPause(kPausedByHall, true);
            changes_ |= kChangedPicture;
        } else {
            board_->NameCancelled();
        }
    }
    if (std::optional<RankedStart> start = board_->TakeStart()) StartRanked(*start);
}

void Session::StartRanked(const RankedStart& start) {
    runs_->StopShowing();
    hall_->ClosePage();
    board_->ClosePage();
    SetPause(kPausedByHall, hall_->EntryOpen());
    ReleaseAllKeys();
    // Start-up again, with the ticket's seed: the run's replay, the one the
    // board plays again, begins here.
    runs_->BeginRun(start.Seed, "");
    *game_ = Game{};
    CreateGame(*game_, start.Seed, runs_.get());
    framesStepped_ = 0;
    calm_.Reset();
    RestartGame(*game_);
    hall_->EndDaily();
    board_->Began(start);
    changes_ |= kChangedPicture | kChangedMenu;
}

void Session::AfterHallInput(const std::optional<std::string>& watch) {
    // The board's name entry finished: the name goes to the board.
    if (std::optional<std::string> name = hall_->TakeName()) {
        if (name->empty()) board_->NameCancelled();
        else board_->NameGiven(*name);
    }
    if (HallScreenOpen()) return;
    // The key, button or tap that closed the screen (fire, say) does
    // nothing in the game until it is let go, as after the attract loop.
    runs_->HoldBackMoves();
    ReleaseAllKeys();
    SetPause(kPausedByHall, false);
    if (watch) WatchReplay(*watch);
}

void Session::SetToday(const std::string& day) {
    if (!ParseDay(day)) return;
    hall_->SetToday(day);
    todayFromClock_ = false;
}

void Session::FollowClock() {
    if (todayFromClock_) hall_->SetToday(TodayUtc());
}

void Session::OpenHallPage() {
    runs_->StopShowing();
    ReleaseAllKeys();
    FollowClock();
    hall_->OpenPage(false);
    SetPause(kPausedByHall, true);
    changes_ |= kChangedPicture;
}

bool Session::StartDaily(const std::string& day) {
    const std::optional<CivilDay> parsed = ParseDay(day);
    if (!parsed) return false;
    runs_->StopShowing();
    hall_->ClosePage();
    SetPause(kPausedByHall, false);
    ReleaseAllKeys();
    // Start-up again, with the day's seed: the run's replay begins here.
    const uint64_t seed = DailySeed(*parsed);
    runs_->BeginRun(seed, day);
    *game_ = Game{};
    CreateGame(*game_, seed, runs_.get());
    framesStepped_ = 0;
    calm_.Reset();
    RestartGame(*game_);
    hall_->BeginDaily(day);
    changes_ |= kChangedPicture | kChangedMenu;
    return true;
}

SessionUpdate Session::Take(SessionUpdate u) {
    u.Changes |= changes_;
    changes_ = 0;
    return u;
}

SessionUpdate Session::Post(const InputEvent& e) {
    SessionUpdate u;
    switch (e.What) {
        case InputEvent::KeyDown:
        case InputEvent::KeyUp: OnKey(e, u); break;
        case InputEvent::PadDown:
            if (const std::optional<PadButton> b = PadButtonFromName(e.Name)) OnPadButton(*b, u);
            break;
        case InputEvent::PadUp: break;  // what a pad holds comes from its readings
        case InputEvent::PadRead: OnPadReading(e.Index, e.Pad, u); break;
        case InputEvent::PadGone:
            std::erase_if(pads_, [&](const PadState& p) { return p.Index == e.Index; });
            OnPadReading(-1, PadReading{}, u);  // the moves of the pads still there
            break;
        case InputEvent::TouchMoves: touchMoves_ = e.Moves; break;
        case InputEvent::ScriptMoves: scriptMoves_ = e.Moves; break;
        case InputEvent::Tap:
            // A click or tap works the options screen; elsewhere the game
            // never sees the mouse.
            if (e.X < 0) break;
            if (options_.IsOpen()) {
                TakeOptionsInput(options_.Tap(e.X, e.Y, settings()));
            } else if (hall_->EntryOpen()) {
                changes_ |= kChangedPicture;
                if (hall_->EntryTap(e.X, e.Y)) AfterHallInput(std::nullopt);
            } else if (board_->PageOpen()) {
                changes_ |= kChangedPicture;
                if (board_->Tap(e.X, e.Y)) AfterHallInput(std::nullopt);
            } else if (hall_->PageOpen()) {
                changes_ |= kChangedPicture;
                AfterHallInput(hall_->PageTap(e.X, e.Y));
            }
            break;
        case InputEvent::Focus: OnFocus(e.On, e.Pauses); break;
        case InputEvent::MenuOpened:
            ReleaseAllKeys();  // the menu has the keyboard now
            SetPause(kPausedByMenu, true);
            break;
        case InputEvent::MenuClosed:
            ReleaseAllKeys();  // releases went to the menu
            SetPause(kPausedByMenu, false);
            break;
        case InputEvent::MenuChosen: Choose(e.Action, u); break;
        case InputEvent::AboutClosed: SetPause(kPausedByDialog, false); break;  // the player's pause stays
        case InputEvent::Poke: u.Poke = ApplyCheat(e.Address, e.Value); break;
        case InputEvent::SettingsChosen:
            if (e.Values) ChangeSettings(*e.Values);
            break;
        case InputEvent::GameSpeed: {
            Settings s = settings();
            s.GameSpeed = e.Percent;
            ChangeSettings(s);  // the pacing keeps to the option's range
            break;
        }
    }
    return Take(std::move(u));
}

SessionUpdate Session::Tick(int64_t nowNs) {
    SessionUpdate u;
    if (!Running()) {
        // Nothing is due until an event lifts the pause; a front end that
        // reads pads keeps looking at the frame rate.
        u.Idle = true;
        u.WaitNs = pacer_.PeriodNs;
        return Take(std::move(u));
    }
    if (nowNs != kFrameDueNow) {
        if (!pacer_.IsDue(nowNs)) {
            u.DueNs = pacer_.DueNs;
            u.WaitNs = pacer_.WaitNs(nowNs);
            return Take(std::move(u));
        }
        const int64_t due = pacer_.DueNs;
        u.PeriodNs = pacer_.FrameStarted(nowNs);
        // A period that spans a stall or a pause is not the pacing's doing.
        u.AfterStall = due >= 0 && nowNs - due >= pacer_.PeriodNs;
        u.DueNs = pacer_.DueNs;
        u.WaitNs = pacer_.WaitNs(nowNs);
    }
    u.Stepped = StepFrame(MovesHeld());
    return Take(std::move(u));
}

void Session::OnKey(const InputEvent& e, SessionUpdate& u) {
    const Bindings& keys = settings().KeyBindings;
    const std::string& name = e.Name;
    if (e.What == InputEvent::KeyUp) {
        held_.erase(name);
        u.Taken = !MenuOpen() && ActionOfKey(keys, name).has_value();
        return;
    }
    if (options_.IsOpen()) {
        // The screen has the keyboard; Alt with a key is a key of its own
        // there. The sound's key still mutes everything, unless the screen
        // waits for a key to bind or the key works the screen.
        u.Taken = true;
        if (e.Repeat) return;
        const std::string key = e.Alt && name != "Alt" ? "Alt+" + name : name;
        if (!options_.WaitingForKey() && !CommandOfKey(key, keys) && ActionOfKey(keys, key) == Action::Sound) {
            ToggleSound();
            return;
        }
        TakeOptionsInput(options_.Key(key, settings()));
        return;
    }
    if (MenuOpen()) {
        // The front end's menu or About box has the keyboard (typing, Tab
        // and Enter work there); Esc always closes it.
        if (name == "Esc" && !e.Repeat) changes_ |= kAskCloseMenu;
        u.Taken = name == "Esc";
        return;
    }
    if (HallScreenOpen()) {
        // The hall's screens, drawn by the session, have the keyboard.
        u.Taken = true;
        if (!e.Repeat) HallKey(name);
        return;
    }
    std::optional<Action> action;
    if (e.Alt) action = ActionOfKey(keys, "Alt+" + name);
    if (!action) action = ActionOfKey(keys, name);
    // A bound key never reaches the page or the browser; zoom is the page's own.
    u.Taken = action.has_value() && action != Action::ZoomIn && action != Action::ZoomOut;
    if (e.Repeat) {
        u.Taken = action.has_value();  // a held key is held, not pressed again
        return;
    }
    runs_->NoteInput();
    if (runs_->Showing()) {
        KeyWhileShowing(action, u);
        return;
    }
    // Esc bound to nothing still opens the menu: no binding locks a player out.
    if (!action && name == "Esc") {
        changes_ |= kAskMenu;
        u.Taken = true;
        return;
    }
    if (!action) return;
    switch (*action) {
        case Action::Left:
        case Action::Right:
        case Action::Up:
        case Action::Down:
        case Action::Fire: held_.insert(name); break;
        default: AskOfAction(*action, u); break;
    }
}

// The actions beyond the moves, wherever they come from.
void Session::AskOfAction(Action action, SessionUpdate&) {
    switch (action) {
        case Action::Pause: TogglePause(); break;
        case Action::Sound: ToggleSound(); break;
        case Action::Menu: changes_ |= kAskMenu; break;
        case Action::ZoomIn: changes_ |= kAskZoomIn; break;
        case Action::ZoomOut: changes_ |= kAskZoomOut; break;
        case Action::FullScreen: changes_ |= kAskFullScreen; break;
        default: break;
    }
}

void Session::OnPadButton(PadButton button, SessionUpdate& u) {
    const Bindings& padButtons = settings().PadButtons;
    if (options_.IsOpen()) {
        TakeOptionsInput(options_.Button(button, settings()));
        return;
    }
    if (MenuOpen()) {
        // The front end's menu (or About box): the D-pad moves, A chooses, B, Start and the
        // menu's own buttons close it, whatever they are bound to.
        u.MenuStep = PadMenuStepOf(button, padButtons);
        return;
    }
    if (HallScreenOpen()) {
        if (hall_->AttractPageOpen()) HallCommand(OptionsCommand::Leave);
        else if (const std::optional<OptionsCommand> c = CommandOfPadButton(button, padButtons)) HallCommand(*c);
        return;
    }
    const std::optional<Action> action = ActionOfPadButton(padButtons, button);
    const bool other = !action && !IsDpad(button);
    runs_->NoteInput();
    if (runs_->ShowingDemo()) {
        KeyWhileShowing(action, u);  // any button ends the demo, and goes no further
        return;
    }
    if (other) u.OtherPresses |= 1u << static_cast<int>(button);
    if (runs_->Showing()) KeyWhileShowing(action, u);
    else if (action == Action::Pause || action == Action::Sound || action == Action::Menu) AskOfAction(*action, u);
}

void Session::OnPadReading(int index, const PadReading& reading, SessionUpdate& u) {
    if (index >= 0) {
        auto it = std::find_if(pads_.begin(), pads_.end(), [&](const PadState& p) { return p.Index == index; });
        // A pad that just came holds nothing new: its buttons count as
        // pressed from the next reading on, or by the front end's own events.
        const bool fresh = it == pads_.end();
        if (fresh) it = pads_.insert(pads_.end(), PadState{index, reading, {}, 0});
        const uint32_t pressed = reading.Pressed | (fresh ? 0u : reading.Held & ~it->Last.Held);
        it->Last = reading;
        for (int b = 0; b < kPadButtonCount; ++b) {
            if (!((pressed >> b) & 1u)) continue;
            // A button that works a screen does not also play until it is
            // let go (B leaving the options screen is no shot on the title).
            if (options_.IsOpen() || MenuOpen() || HallScreenOpen()) it->Worked |= 1u << b;
            OnPadButton(static_cast<PadButton>(b), u);
        }
        it->Worked &= reading.Held;
        PadReading playing = reading;
        playing.Held &= ~it->Worked;
        it->Moves = PadFlags(playing, settings().PadButtons);
    }
    padMoves_ = Keys{};
    for (const PadState& p : pads_) padMoves_ |= p.Moves;
}

void Session::KeyWhileShowing(const std::optional<Action>& action, SessionUpdate& u) {
    // Any key ends the demo at once and goes no further.
    if (runs_->ShowingDemo()) {
        runs_->StopShowing();
        changes_ |= kChangedPicture | kChangedMenu;
        return;
    }
    if (!action) return;
    switch (*action) {
        case Action::Pause: runs_->ToggleShownPause(); break;
        case Action::Fire: runs_->ToggleFastForward(); break;
        case Action::Sound:
        case Action::Menu:
        case Action::ZoomIn:
        case Action::ZoomOut:
        case Action::FullScreen: AskOfAction(*action, u); break;
        default: break;  // the watched run's keys are its own
    }
}

void Session::ReleaseAllKeys() {
    held_.clear();
    touchMoves_ = Keys{};
}

Keys Session::MovesHeld() const {
    return ::MovesHeld(settings().KeyBindings, held_) | padMoves_ | touchMoves_ | scriptMoves_;
}

void Session::SetPause(PauseReason r, bool on) {
    const uint8_t before = pause_;
    pause_ = on ? static_cast<uint8_t>(pause_ | r) : static_cast<uint8_t>(pause_ & ~r);
    // The player's own choice settles the matter: a pause by focus is not
    // lifted later behind the player's back, nor kept after going on.
    if (r == kPausedByPlayer) pause_ = static_cast<uint8_t>(pause_ & ~kPausedByFocus);
    if (pause_ == before) return;
    changes_ |= kChangedPause | kChangedMenu;
    if (ShowsPausedSign() != ((before & (kPausedByPlayer | kPausedByFocus)) != 0)) changes_ |= kChangedPicture;
    if (!Running()) pacer_.Stop();  // going on, the next frame starts at once
}

void Session::OnFocus(bool hasFocus, bool pauses) {
    if (!hasFocus) {
        ReleaseAllKeys();  // the releases will go to another window
        // Another window has the keyboard: the game waits for the player,
        // unless the player paused it already (or the loop does not run yet).
        if (pauses && settings().PauseOnFocusLoss && !PausedBy(kPausedByPlayer)) SetPause(kPausedByFocus, true);
    } else {
        SetPause(kPausedByFocus, false);
    }
}

std::vector<MenuEntry> Session::Menu() const {
    std::vector<MenuEntry> entries;
    for (int i = 0; i <= static_cast<int>(MenuAction::Quit); ++i) {
        const auto action = static_cast<MenuAction>(i);
        if (action == MenuAction::Quit && !canQuit_) continue;
        MenuEntry e{action, MenuActionLabel(action)};
        if (action == MenuAction::Pause) e.Checked = PausedBy(kPausedByPlayer);
        if (action == MenuAction::WatchBestRun) {
            // While a run is shown the entry ends it; else it shows the best run.
            if (runs_->Watching()) e.Label = "Stop &watching";
            e.Enabled = runs_->Watching() || !BestRun().empty();
        }
        e.SeparatorBefore = action == MenuAction::Quit;
        entries.push_back(e);
    }
    return entries;
}

void Session::Choose(MenuAction action, SessionUpdate& u) {
    changes_ |= kChangedMenu;
    switch (action) {
        case MenuAction::Restart:
            // A ranked game holds one game: a restart gives it up.
            board_->Abandon();
            runs_->StopShowing();
            runs_->Recorder().Restart(static_cast<int>(framesStepped_ + 1));
            RestartGame(*game_);
            // Drawn now, not at the next step: a restart while paused shows
            // the new game under the sign, and the screen stays what the
            // game holds (a save state makes it again from the game alone).
            Unhanded(game_->Screen);
            DrawFrame(*game_);
            calm_.Reset();
            changes_ |= kChangedPicture;
            break;
        case MenuAction::About: OpenAbout(u); break;
        case MenuAction::Pause: TogglePause(); break;
        case MenuAction::Quit:
            quitRequested_ = true;
            changes_ |= kAskQuit;
            break;
        case MenuAction::Options: OpenOptions(); break;
        case MenuAction::HallOfFame: OpenHallPage(); break;
        case MenuAction::DailyChallenge:
            FollowClock();
            board_->Abandon();
            StartDaily(hall_->Today());
            break;
        case MenuAction::RankedGame:
        case MenuAction::DailyRanked:
            board_->Choose(action == MenuAction::DailyRanked ? RankedKind::Daily : RankedKind::AllTime);
            FollowBoard();
            changes_ |= kChangedPicture;
            break;
        case MenuAction::OnlineBoard: OpenBoardPage(); break;
        case MenuAction::WatchBestRun:
            if (runs_->Watching()) runs_->StopShowing();
            else if (BestRun().empty()) u.Why = "no best run kept yet";
            else WatchReplay(BestRun(), &u.Why);
            changes_ |= kChangedPicture;
            break;
    }
}

// The box opens: the game pauses (and stays paused after the box closes,
// until the player goes on) and the first credit is drawn.
void Session::OpenAbout(SessionUpdate& u) {
    SetPause(kPausedByPlayer, true);
    SetPause(kPausedByDialog, true);
    ReleaseAllKeys();
    AboutOpening opening;
    opening.Credits = BuildCredits();
    runs_->Recorder().About(static_cast<int>(framesStepped_ + 1));
    opening.FirstCredit = DrawFirstCredit(*game_);
    u.About = opening;
    changes_ |= kAskAbout;
}

PokeResult Session::ApplyCheat(const std::string& address, const std::string& value) {
    const int32_t mode = game_->CheatMode;
    const int events = game_->Events.Count + game_->Events.Dropped;
    int32_t doors[kDoorColumns][kDoorFloors];
    std::copy(&game_->Doors[0][0], &game_->Doors[0][0] + kDoorColumns * kDoorFloors, &doors[0][0]);
    PokeResult r = ApplyPoke(*game_, address, value);
    // Only a poke the game took (its mode, its doors or the sound of an
    // accepted code) is part of the run.
    if (game_->CheatMode != mode || game_->Events.Count + game_->Events.Dropped != events ||
        !std::equal(&doors[0][0], &doors[0][0] + kDoorColumns * kDoorFloors, &game_->Doors[0][0]))
        runs_->Recorder().Poke(static_cast<int>(framesStepped_ + 1), address, value);
    hall_->NoteCheat(*game_);
    return r;
}

void Session::ToggleSound() {
    Settings s = settings();
    s.SoundOn = !s.SoundOn;
    ChangeSettings(s);
}

const SessionStatus& Session::Status() const {
    SessionStatus& s = status_;
    s.PauseReasons = pause_;
    s.Running = Running();
    s.ShowsPausedSign = ShowsPausedSign();
    s.SoundOn = settings().SoundOn;
    s.MenuOpen = MenuOpen();
    s.OptionsOpen = options_.IsOpen();
    s.HallOpen = HallScreenOpen();
    s.Watching = runs_->Watching();
    s.ShowingDemo = runs_->ShowingDemo();
    s.QuitRequested = quitRequested_;
    s.FramesStepped = framesStepped_;
    s.LastMoves = lastMoves_;
    s.MovesHeld = MovesHeld();
    return s;
}

bool Session::StepFrame(const Keys& held) {
    if (!Running()) return false;
    if (hall_->AttractPageOpen()) {
        // The attract loop's hall page: the live game stands still; any
        // move ends the page, and its time up, the demo follows.
        if (held.Any()) {
            HallCommand(OptionsCommand::Leave);
            return false;
        }
        if (hall_->StepAttract()) {
            runs_->StartDemo();
            changes_ |= kChangedMenu;
        }
        return true;
    }
    if (runs_->Showing()) {
        // The shown game steps; the live one stands still.
        const bool wasDemo = runs_->ShowingDemo();
        const bool stepped = runs_->StepShown(held);
        if (!runs_->Showing() || runs_->ShowingDemo() != wasDemo) changes_ |= kChangedMenu;
        if (!stepped) return false;
    } else {
        const Keys moves = runs_->LiveMoves(held);
        // A frame played below full speed keeps this game from the best scores.
        if (settings().GameSpeed < kFullSpeed) game_->PlayedSlow = true;
        runs_->Recorder().Speed(static_cast<int>(framesStepped_ + 1), settings().GameSpeed);
        runs_->BeforeFrame(static_cast<int>(framesStepped_ + 1), moves);
        Unhanded(game_->Screen);  // the frame draws its screen afresh
        ::StepFrame(*game_, moves);
        calm_.Observe(*game_);
        lastMoves_ = moves;
        ++framesStepped_;
        runs_->AfterFrame(*game_, moves);
        board_->AfterLiveFrame(*game_, [this] { return RecordingText(); });
        if (runs_->Showing()) changes_ |= kChangedMenu;  // the demo began
        if (game_->Scene == kSceneGameOver && game_->SceneTick == 1) FollowClock();  // the entry's date
        if (hall_->AfterLiveFrame(*game_, static_cast<int>(framesStepped_), runs_->Recorder(), settings().GameSpeed)) {
            // The initials entry has the input; the game over waits for it.
            ReleaseAllKeys();
            SetPause(kPausedByHall, true);
        }
        if (runs_->TakeHallDue()) {
            FollowClock();
            hall_->OpenPage(true);
        }
    }
    board_->Frame();
    if (mixSound_) {
        // The frame's sounds start at its first sample; the frame lasts
        // longer at a lower speed, and so does its sound.
        frameSound_.resize(static_cast<size_t>(SamplesOfFrame(settings().GameSpeed, framesMixed_++)));
        StartSounds(*synth_, Events());
        RenderSound(*synth_, frameSound_.data(), static_cast<int>(frameSound_.size()));
        if (!settings().SoundOn) std::fill(frameSound_.begin(), frameSound_.end(), int16_t{0});
    }
    return true;
}

const FrameEvents& Session::Events() const {
    return runs_->Showing() ? runs_->ShownGame().Events : game_->Events;
}

std::string Session::RecordingText() const {
    return runs_->Recorder().Intact() ? runs_->Recorder().Text(static_cast<int>(framesStepped_), game_->Score)
                                      : std::string();
}

const std::string& Session::BestRun() const { return runs_->BestRun(); }

bool Session::WatchReplay(const std::string& text, std::string* why) {
    ReleaseAllKeys();
    changes_ |= kChangedPicture | kChangedMenu;
    return runs_->Watch(text, why);
}


const Bitmap& Session::Picture() {
    const Bitmap& picture = MarkedPicture();
    if (picture.Pixels.data() != handed_[0]) handed_ = {picture.Pixels.data(), handed_[0]};
    return picture;
}

void Session::Unhanded(Bitmap& target) {
    auto handed = [&](const Bitmap& b) {
        return !b.Pixels.empty() && (b.Pixels.data() == handed_[0] || b.Pixels.data() == handed_[1]);
    };
    if (!handed(target)) return;
    for (Bitmap& spare : spare_) {
        if (handed(spare)) continue;
        if (spare.Width != target.Width || spare.Height != target.Height) spare = Bitmap(target.Width, target.Height);
        std::swap(spare, target);
        return;
    }
}

const Bitmap& Session::MarkedPicture() {
    const Settings& s = settings();
    if (options_.IsOpen()) ShowBoardOnOptions();  // a name registered, a state loaded
    Unhanded(picture_);
    if (HallScreenOpen() && !runs_->Showing()) {
        if (board_->PageOpen() && !hall_->EntryOpen()) {
            picture_ = game_->Screen;
            board_->Draw(*game_, picture_);
        } else {
            hall_->Draw(*game_, picture_);
        }
        if (options_.IsOpen()) options_.Draw(*game_, picture_, s, s.SoundOn);
        else if (ShowsPausedSign()) DrawPausedSign(*game_, picture_);
        return picture_;
    }
    if (runs_->Showing()) {
        // The marks go over a copy of the shown game's screen.
        picture_ = runs_->ShownGame().Screen;
        runs_->DrawMarks(picture_);
        if (options_.IsOpen()) options_.Draw(runs_->ShownGame(), picture_, s, s.SoundOn);
        else if (ShowsPausedSign()) DrawPausedSign(runs_->ShownGame(), picture_);
        return picture_;
    }
    const bool calm = s.CalmFlashing && calm_.Draw(*game_, picture_);
    const bool slowTitle = s.GameSpeed < kFullSpeed && game_->Scene == kSceneTitle;
    const bool hallOver = hall_->DrawsOver(*game_);
    // The board's bands and pages, unless a hall screen has the picture.
    const bool board = board_->DrawsOver(*game_) && !hall_->EntryOpen() && !hall_->PageOpen();
    if (!calm && !ShowsPausedSign() && !options_.IsOpen() && !slowTitle && !hallOver && !board) return game_->Screen;
    if (!calm) picture_ = game_->Screen;
    if (slowTitle) DrawSpeedMark(*game_, picture_, s.GameSpeed);
    if (hallOver) hall_->Draw(*game_, picture_);
    if (board) board_->Draw(*game_, picture_);
    if (options_.IsOpen()) options_.Draw(*game_, picture_, s, s.SoundOn);
    else if (ShowsPausedSign()) DrawPausedSign(*game_, picture_);
    return picture_;
}

std::vector<BoardRequest> Session::TakeBoardRequests(int64_t nowMs) { return board_->TakeRequests(nowMs); }

int64_t Session::BoardDueMs() const { return board_->NextDueMs(); }

SessionUpdate Session::BoardAnswered(const BoardAnswer& answer, int64_t nowMs) {
    board_->Answer(answer, nowMs);
    ShowBoardOnOptions();
    // An answer may change the board's page or band while the game stands still.
    changes_ |= kChangedPicture;
    if (std::optional<std::string> text = board_->TakeWatch()) {
        board_->ClosePage();
        AfterHallInput(*text);
    }
    FollowBoard();
    return Take(SessionUpdate{});
}

void Session::SetBoardSameOrigin(bool on) {
    boardSameOrigin_ = on;
    board_->SetBoard(settings().BoardUrl, boardSameOrigin_);
}
