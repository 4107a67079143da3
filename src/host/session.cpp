// The session: pause reasons, keys, the menu's entries, About and the poke
// row, sound, frames and the picture with the session's marks.
#include "host/session.h"

#include "host/options.h"
#include "host/pads.h"

#include <algorithm>

#include "base/sheet_layout.h"
#include "game/frame.h"
#include "host/daily.h"
#include "host/session_board.h"
#include "host/session_hall.h"
#include "host/session_runs.h"
#include "host/session_state.h"
#include "render/render.h"

Session::Session(const SessionSetup& setup)
    : runs_(std::make_unique<SessionRuns>(setup.HiScoreStore, setup.Seed, setup.DemoOnTitle)),
      game_(std::make_unique<Game>()),
      hall_(std::make_unique<SessionHall>(HallSetup{setup.Hall, setup.HallWarn, setup.AskInitials, setup.Initials})),
      synth_(std::make_unique<Synth>()),
      mixSound_(setup.MixSound),
      controls_{setup.WindowControls, setup.KeyBindings, setup.FocusEvents},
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
    store_->Change(values);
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
}

void Session::OpenOptions() {
    ReleaseAllKeys();
    options_.Open(controls_);
    SetPause(kPausedByOptions, true);
}

void Session::TakeOptionsInput(const OptionsInput& in) {
    if (in.Changed) ChangeSettings(in.Values);
    if (in.Closed || !options_.IsOpen()) {
        ReleaseAllKeys();
        SetPause(kPausedByOptions, false);
    }
}

void Session::OptionsCommand(::OptionsCommand c) { TakeOptionsInput(options_.Command(c, settings())); }

void Session::OptionsTap(int x, int y) {
    if (!options_.IsOpen() && hall_->EntryOpen()) {
        if (hall_->EntryTap(x, y)) AfterHallInput(std::nullopt);
        return;
    }
    if (!options_.IsOpen() && board_->PageOpen()) {
        if (board_->Tap(x, y)) AfterHallInput(std::nullopt);
        return;
    }
    if (!options_.IsOpen() && hall_->PageOpen()) {
        const std::optional<std::string> watch = hall_->PageTap(x, y);
        AfterHallInput(watch);
        return;
    }
    TakeOptionsInput(options_.Tap(x, y, settings()));
}

// ---- hall of fame --------------------------------------------------------------

bool Session::HallScreenOpen() const { return hall_->EntryOpen() || hall_->PageOpen() || board_->PageOpen(); }

FrontEndRequest Session::HallKey(const std::string& name) {
    runs_->NoteInput();
    // Any key ends the attract loop's page, and goes no further.
    if (hall_->AttractPageOpen()) {
        HallCommand(::OptionsCommand::Leave);
        return FrontEndRequest::None;
    }
    const Bindings& keys = settings().Keys;
    // A name for the board is typed: its letters and figures are letters
    // there, even those bound to moves (A, D, W, S) or fire (Z).
    if (hall_->EntryOpen() && hall_->entry().ForName() && (name.size() == 1 || name == "Space")) {
        if (hall_->EntryLetter(name == "Space" ? ' ' : name[0])) AfterHallInput(std::nullopt);
        return FrontEndRequest::None;
    }
    const std::optional<::OptionsCommand> c = CommandOfKey(name, keys);
    if (!c && hall_->EntryOpen() && name.size() == 1) {
        // A letter typed on the keyboard goes into the initials.
        if (hall_->EntryLetter(name[0])) AfterHallInput(std::nullopt);
        return FrontEndRequest::None;
    }
    if (c) HallCommand(*c);
    else if (ActionOfKey(keys, name) == Action::Sound) ToggleSound();
    return FrontEndRequest::None;
}

void Session::HallCommand(::OptionsCommand c) {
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
    if (c == ::OptionsCommand::Right && hall_->PageOpen() && hall_->page().Column() == 1) {
        hall_->ClosePage();
        OpenBoardPage();
        return;
    }
    AfterHallInput(hall_->PageCommand(c));
}

void Session::BoardPageCommand(::OptionsCommand c) {
    switch (c) {
        case ::OptionsCommand::Up: board_->Move(-1); break;
        case ::OptionsCommand::Down: board_->Move(1); break;
        case ::OptionsCommand::Left:
            // Left of the first page is the hall page again.
            if (board_->View() == BoardView::AllTime) {
                board_->ClosePage();
                FollowClock();
                hall_->OpenPage(false);
            } else {
                board_->NextView(-1);
            }
            break;
        case ::OptionsCommand::Right: board_->NextView(1); break;
        case ::OptionsCommand::Choose: board_->WatchChosen(); break;
        case ::OptionsCommand::Leave:
            board_->ClosePage();
            AfterHallInput(std::nullopt);
            break;
        case ::OptionsCommand::Clear: break;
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
}

void Session::FollowBoard() {
    if (board_->TakeNameWanted()) {
        if (hall_->OpenNameEntry(board_->LastName(), board_->NameProblem())) {
            runs_->StopShowing();
            ReleaseAllKeys();
            SetPause(kPausedByHall, true);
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
    return true;
}

FrontEndRequest Session::KeyDown(const std::string& name, bool alt) {
    if (options_.IsOpen()) {
        // The screen has the keyboard; Alt with a key is a key of its own
        // there. The sound's key still mutes everything, unless the screen
        // waits for a key to bind or the key works the screen.
        const std::string key = alt && name != "Alt" ? "Alt+" + name : name;
        const Bindings& keys = settings().Keys;
        if (!options_.WaitingForKey() && !CommandOfKey(key, keys) && ActionOfKey(keys, key) == Action::Sound) {
            ToggleSound();
            return FrontEndRequest::None;
        }
        TakeOptionsInput(options_.Key(key, settings()));
        return FrontEndRequest::None;
    }
    if (HallScreenOpen()) return HallKey(name);
    const Bindings& b = settings().Keys;
    std::optional<Action> action;
    if (alt) action = ActionOfKey(b, "Alt+" + name);
    if (!action) action = ActionOfKey(b, name);
    runs_->NoteInput();
    if (runs_->Showing()) return KeyWhileShowing(action);
    // Esc bound to nothing still opens the menu: no binding locks a player out.
    if (!action && name == "Esc") return FrontEndRequest::OpenMenu;
    if (!action) return FrontEndRequest::None;
    switch (*action) {
        case Action::Left:
        case Action::Right:
        case Action::Up:
        case Action::Down:
        case Action::Fire: held_.insert(name); return FrontEndRequest::None;
        case Action::Pause: TogglePause(); return FrontEndRequest::None;
        case Action::Sound: ToggleSound(); return FrontEndRequest::None;
        case Action::Menu: return FrontEndRequest::OpenMenu;
        case Action::ZoomIn: return FrontEndRequest::ZoomIn;
        case Action::ZoomOut: return FrontEndRequest::ZoomOut;
        case Action::FullScreen: return FrontEndRequest::FullScreen;
        case Action::Count: break;
    }
    return FrontEndRequest::None;
}

FrontEndRequest Session::PadButtonDown(const std::string& name) {
    const std::optional<PadButton> button = PadButtonFromName(name);
    if (!button) return FrontEndRequest::None;
    if (options_.IsOpen()) {
        TakeOptionsInput(options_.Button(*button, settings()));
        return FrontEndRequest::None;
    }
    if (MenuOpen()) return FrontEndRequest::None;
    if (HallScreenOpen()) {
        if (hall_->AttractPageOpen()) {
            HallCommand(::OptionsCommand::Leave);
            return FrontEndRequest::None;
        }
        if (const std::optional<::OptionsCommand> c = CommandOfPadButton(*button, settings().PadButtons)) HallCommand(*c);
        return FrontEndRequest::None;
    }
    const std::optional<Action> action = ActionOfPadButton(settings().PadButtons, *button);
    runs_->NoteInput();
    if (runs_->Showing()) return KeyWhileShowing(action);
    if (action == Action::Pause) TogglePause();
    if (action == Action::Sound) ToggleSound();
    if (action == Action::Menu) return FrontEndRequest::OpenMenu;
    return FrontEndRequest::None;
}

FrontEndRequest Session::KeyWhileShowing(const std::optional<Action>& action) {
    // Any key ends the demo at once and goes no further.
    if (runs_->ShowingDemo()) {
        runs_->StopShowing();
        return FrontEndRequest::None;
    }
    if (!action) return FrontEndRequest::None;
    switch (*action) {
        case Action::Pause: runs_->ToggleShownPause(); return FrontEndRequest::None;
        case Action::Fire: runs_->ToggleFastForward(); return FrontEndRequest::None;
        case Action::Sound: ToggleSound(); return FrontEndRequest::None;
        case Action::Menu: return FrontEndRequest::OpenMenu;
        case Action::ZoomIn: return FrontEndRequest::ZoomIn;
        case Action::ZoomOut: return FrontEndRequest::ZoomOut;
        case Action::FullScreen: return FrontEndRequest::FullScreen;
        default: return FrontEndRequest::None;  // the watched run's keys are its own
    }
}

void Session::KeyUp(const std::string& name) { held_.erase(name); }

void Session::ReleaseAllKeys() {
    held_.clear();
    touchMoves_ = Keys{};
}

Keys Session::MovesHeld() const { return ::MovesHeld(settings().Keys, held_) | padMoves_ | touchMoves_; }

void Session::SetPause(PauseReason r, bool on) {
    const uint8_t before = pause_;
    pause_ = on ? static_cast<uint8_t>(pause_ | r) : static_cast<uint8_t>(pause_ & ~r);
    // The player's own choice settles the matter: a pause by focus is not
    // lifted later behind the player's back, nor kept after going on.
    if (r == kPausedByPlayer) pause_ = static_cast<uint8_t>(pause_ & ~kPausedByFocus);
    if (pause_ != before) OnPauseChanged();
}

void Session::FocusChanged(bool hasFocus) {
    if (!hasFocus) {
        ReleaseAllKeys();  // the releases will go to another window
        // Another window has the keyboard: the game waits for the player,
        // unless the player paused it already.
        if (settings().PauseOnFocusLoss && !PausedBy(kPausedByPlayer)) SetPause(kPausedByFocus, true);
    } else {
        SetPause(kPausedByFocus, false);
    }
}

void Session::OnPauseChanged() {
    if (!Running()) pacer_.Stop();  // going on, the next frame starts at once
}

void Session::MenuOpened() {
    ReleaseAllKeys();  // the menu has the keyboard now
    SetPause(kPausedByMenu, true);
}

void Session::MenuClosed() {
    ReleaseAllKeys();  // releases went to the menu
    SetPause(kPausedByMenu, false);
}

void Session::Choose(MenuAction action) {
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
            break;
        case MenuAction::About: break;  // the front end opens the box with OpenAbout
        case MenuAction::Pause: TogglePause(); break;
        case MenuAction::Quit: quitRequested_ = true; break;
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
            break;
        case MenuAction::OnlineBoard: OpenBoardPage(); break;
    }
}

AboutOpening Session::OpenAbout() {
    SetPause(kPausedByPlayer, true);
    SetPause(kPausedByDialog, true);
    ReleaseAllKeys();
    AboutOpening opening;
    opening.Credits = BuildCredits();
    runs_->Recorder().About(static_cast<int>(framesStepped_ + 1));
    opening.FirstCredit = Random(*game_, kCreditsShown);
    return opening;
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

bool Session::StepFrame(const Keys& held) {
    if (!Running()) return false;
    if (hall_->AttractPageOpen()) {
        // The attract loop's hall page: the live game stands still; any
        // move ends the page, and its time up, the demo follows.
        if (held.Any()) {
            HallCommand(::OptionsCommand::Leave);
            return false;
        }
        if (hall_->StepAttract()) runs_->StartDemo();
        return true;
    }
    if (runs_->Showing()) {
        // The shown game steps; the live one stands still.
        if (!runs_->StepShown(held)) return false;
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
        if (!SoundOn()) std::fill(frameSound_.begin(), frameSound_.end(), int16_t{0});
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
    return runs_->Watch(text, why);
}

bool Session::WatchBestRun(std::string* why) {
    if (BestRun().empty()) {
        if (why) *why = "no best run kept yet";
        return false;
    }
    return WatchReplay(BestRun(), why);
}

void Session::StopWatching() { runs_->StopShowing(); }
bool Session::Watching() const { return runs_->Watching(); }
bool Session::ShowingDemo() const { return runs_->ShowingDemo(); }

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
    Unhanded(picture_);
    if (HallScreenOpen() && !runs_->Showing()) {
        if (board_->PageOpen() && !hall_->EntryOpen()) {
            picture_ = game_->Screen;
            board_->Draw(*game_, picture_);
        } else {
            hall_->Draw(*game_, picture_);
        }
        if (options_.IsOpen()) options_.Draw(*game_, picture_, s, SoundOn());
        else if (ShowsPausedSign()) DrawPausedSign(*game_, picture_);
        return picture_;
    }
    if (runs_->Showing()) {
        // The marks go over a copy of the shown game's screen.
        picture_ = runs_->ShownGame().Screen;
        runs_->DrawMarks(picture_);
        if (options_.IsOpen()) options_.Draw(runs_->ShownGame(), picture_, s, SoundOn());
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
    if (options_.IsOpen()) options_.Draw(*game_, picture_, s, SoundOn());
    else if (ShowsPausedSign()) DrawPausedSign(*game_, picture_);
    return picture_;
}

void DrawSpeedMark(const Game& g, Bitmap& picture, int speedPercent) {
    // The speed in small figures would be unreadable; the font's own, on black.
    const std::string text = std::to_string(speedPercent) + " PCT";
    const int width = spritesheet::kGlyphWidth * static_cast<int>(text.size());
    const int x = picture.Width - width - 2;
    for (int y = 0; y < spritesheet::kGlyphHeight + 2; ++y)
        for (int px = x - 2; px < picture.Width; ++px) picture.Set(px, y, kBlack);
    DrawText(g, picture, x, 1, text);
}

std::vector<BoardRequest> Session::TakeBoardRequests(int64_t nowMs) { return board_->TakeRequests(nowMs); }

int64_t Session::BoardDueMs() const { return board_->NextDueMs(); }

void Session::BoardAnswered(const BoardAnswer& answer, int64_t nowMs) {
    board_->Answer(answer, nowMs);
    if (std::optional<std::string> text = board_->TakeWatch()) {
        board_->ClosePage();
        AfterHallInput(*text);
    }
    FollowBoard();
}

void Session::SetBoardSameOrigin(bool on) {
    boardSameOrigin_ = on;
    board_->SetBoard(settings().BoardUrl, boardSameOrigin_);
}
