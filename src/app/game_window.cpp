// The main window: start-up, the frame timer, key and focus events handed to
// the session, the menu, drag, zoom, full screen and the session's picture
// written into the window's pixels, a frame redrawing only the rows that
// changed.
#include "app/game_window.h"

#include "app/board_files.h"
#include "app/board_link.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "about/about_dialog.h"
#include "app/app_options.h"
#include "app/key_names.h"
#include "app/screen_changes.h"
#include "app/screen_fit.h"
#include "game/frame.h"
#include "host/daily.h"
#include "host/session_hall.h"
#include "state/hall_files.h"
#include "state/hiscore_file.h"

namespace {

// How long a window manager gets to put the window in full screen.
constexpr int kFullScreenGraceMs = 600;

// The screen's physical size, for the default zoom.
int PhysicalScreenHeight(const QWidget& w) {
    const QScreen* s = w.screen();
    if (!s) return kWindowHeight * 2;
    return static_cast<int>(std::lround(s->geometry().height() * s->devicePixelRatio()));
}

// Milliseconds since this process was started by the system (for the frame
// log's start-up figure); -1 where /proc cannot tell.
double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the command name may hold blanks
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // After the name: state is field 3, the start time field 22.
    for (int i = 3; i <= 22; ++i) {
        if (!(fields >> field)) return -1;
    }
    const double startSec = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - startSec) * 1000.0;
}

// The screen's available area (without panels) in physical pixels.
QSize PhysicalAvailableSize(const QWidget& w) {
    const QScreen* s = w.screen();
    if (!s) return QSize(kWindowWidth * 2, kWindowHeight * 2);
    const qreal dpr = s->devicePixelRatio();
    const QSize a = s->availableGeometry().size();
    return QSize(static_cast<int>(std::floor(a.width() * dpr + 0.001)),
                 static_cast<int>(std::floor(a.height() * dpr + 0.001)));
}

// The window's icon: the hero's own cell of the sprite sheet, its black
// (transparent) pixels left clear, enlarged by whole factors.
QIcon HeroIcon(const Bitmap& sprites) {
    constexpr int kCol = 2, kRow = 0, kCell = 39;
    QImage cell(kCell, kCell, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QRect used;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const int sx = 40 * kCol + x, sy = 40 * kRow + y;
            if (!sprites.Contains(sx, sy)) continue;
            const Colour c = sprites.At(sx, sy);
            if (c == kBlack) continue;
            cell.setPixel(x, y, 0xFF000000u | c);
            used |= QRect(x, y, 1, 1);
        }
    }
    const QImage hero = used.isEmpty() ? cell : cell.copy(used);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        const int longest = std::max(hero.width(), hero.height());
        const int factor = std::max(1, size / longest);
        const QImage big = hero.scaled(hero.width() * factor, hero.height() * factor,
                                       Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage square(size, size, QImage::Format_ARGB32);
        square.fill(Qt::transparent);
        QPainter p(&square);
        p.setRenderHint(QPainter::SmoothPixmapTransform, longest > size);
        const QImage fit = longest > size ? big.scaled(size, size, Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation)
                                          : big;
        p.drawImage((size - fit.width()) / 2, (size - fit.height()) / 2, fit);
        p.end();
        icon.addPixmap(QPixmap::fromImage(square));
    }
    return icon;
}

// A window's pixels the picture can be written into directly: a 32-bit
// image with room for an alpha byte the compositor may read.
QImage* DirectPixels(QPainter& p) {
    // The engine's device, not the painter's: a widget's painter names the
    // widget, while its engine writes into the backing store's image.
    QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    QImage* image = static_cast<QImage*>(device);
    switch (image->format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return image;
        default:
            return nullptr;
    }
}

}  // namespace

void GameWindow::ToggleSound() {
    session_->ToggleSound();
    audio_->SetSoundOn(session_->SoundOn());
}

GameWindow::GameWindow(const GameWindowSetup& setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), settings_(OpenSettings(setup.SettingsPath)) {
    setWindowTitle("Dorb Tumbo Zuziva");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // What creating the window does: best score, pause, cheat mode and
    // museum page reset, sheets, generator.
    SessionSetup sessionSetup;
    sessionSetup.Seed = setup.Seed;
    sessionSetup.HiScoreStore = setup.HiScoreStore;
    sessionSetup.Settings = settings_.get();
    sessionSetup.DemoOnTitle = setup.DemoOnTitle;
    replayText_ = setup.ReplayText;
    sessionSetup.WindowControls = true;
    // The hall of fame beside the best score; initials typed by the player.
    if (!setup.HallDir.empty()) hallFiles_ = std::make_unique<DirHallFiles>(setup.HallDir);
    sessionSetup.Hall = hallFiles_.get();
    sessionSetup.AskInitials = true;
    sessionSetup.Today = TodayUtc();
    sessionSetup.TodayFromClock = true;
    sessionSetup.HallWarn = WarnOnStderr("dorb-tumbo");
    // The sound: fed by frames, the session mixes each frame and the frame
    // loop writes it out; through SDL, its audio thread mixes from each
    // frame's events.
    audio_ = std::make_unique<AudioOut>();
    audio_->SetSoundOn(settings_->Values().SoundOn);
    audio_->SetVolumes(settings_->Values().MusicVolume, settings_->Values().EffectsVolume,
                       settings_->Values().MusicInPlay);
    audio_->Open();
    sessionSetup.MixSound = audio_->FeedsFrames();
    // The board's player and sent games beside the settings file.
    const QString boardFolder = !setup.BoardFolder.isEmpty() ? setup.BoardFolder
                                : setup.SettingsPath.isEmpty() ? QString()
                                                               : QFileInfo(setup.SettingsPath).dir().path();
    boardKeep_ = BoardFiles(boardFolder);
    sessionSetup.Board = boardKeep_.get();
    session_ = std::make_unique<Session>(sessionSetup);
    // A board's answer may change the picture while the game stands still.
    board_ = std::make_unique<BoardLink>(*session_, [this] { RepaintWhole(); }, this);
    board_->Pump();
    setWindowIcon(HeroIcon(*game().SpriteSheet));

    // Pads, with the player's own mapping file beside the settings.
    const QString padMappings =
        setup.SettingsPath.isEmpty()
            ? QString()
            : QFileInfo(setup.SettingsPath).dir().filePath(kPadMappingFileName);
    pads_ = std::make_unique<Gamepads>(padMappings.toLocal8Bit().toStdString());
    pads_->SetPadButtons(settings().PadButtons);
    padTimer_.setInterval(kFramePeriodMs);
    connect(&padTimer_, &QTimer::timeout, this, &GameWindow::OnPadTimer);

    restartAction_ = menu_.addAction("&Restart");
    aboutAction_ = menu_.addAction("&About...");
    pauseAction_ = menu_.addAction("&Pause");
    optionsAction_ = menu_.addAction("&Options...");
    watchAction_ = menu_.addAction("&Watch best run");
    hallAction_ = menu_.addAction("&Hall of fame");
    dailyAction_ = menu_.addAction("&Daily challenge");
    rankedAction_ = menu_.addAction("Ra&nked game");
    dailyRankedAction_ = menu_.addAction("Daily ran&ked game");
    boardAction_ = menu_.addAction("Online &board");
    menu_.addSeparator();
    quitAction_ = menu_.addAction("&Quit");

    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &GameWindow::OnFrameTimer);
    clock_.start();

    // In full screen the pointer goes away while the mouse rests.
    pointerTimer_.setSingleShot(true);
    pointerTimer_.setInterval(kPointerHideMs);
    connect(&pointerTimer_, &QTimer::timeout, this, [this] {
        if (fullScreen_) setCursor(Qt::BlankCursor);
    });

    if (!setup.FrameLogPath.isEmpty()) {
        frameLog_ = std::fopen(setup.FrameLogPath.toLocal8Bit().constData(), "a");
        if (frameLog_) std::setvbuf(frameLog_, nullptr, _IOLBF, 0);
    }

    // The command line wins over the settings for this run.
    startFullScreen_ = setup.FullScreen || settings().FullScreen;
    const int wanted = setup.Zoom > 0 ? setup.Zoom : settings().Zoom;
    zoom_ = std::min(wanted > 0 ? std::clamp(wanted, kMinZoom, kMaxZoom)
                                : DefaultZoom(PhysicalScreenHeight(*this)),
                     LargestZoom());
    ApplyWindowSize();
    // Centred on the screen.
    if (const QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

GameWindow::~GameWindow() {
    if (frameLog_) std::fclose(frameLog_);
}

void GameWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // What showing the window the first time does: the title, and the loop.
    session_->Start();
    if (!replayText_.empty()) session_->WatchReplay(replayText_);
    StartLoop();
    if (startFullScreen_) {
        startFullScreen_ = false;
        QTimer::singleShot(0, this, [this] {
            if (!fullScreen_) ToggleFullScreen();
        });
    }
}

void GameWindow::Restart() {
    session_->Choose(MenuAction::Restart);
    StartLoop();
}

void GameWindow::StartLoop() {
    if (loopRunning_) return;  // installing the loop twice changes nothing
    loopRunning_ = true;
    ArmTimerNs(0);
}

void GameWindow::ShowAbout() {
    // The box pauses the game as it opens; nothing lifts that pause here:
    // the player picks "&Pause" to go on.
    session_->SetPause(kPausedByPlayer, true);
    PauseChanged();
    if (about_) about_->exec();
    PauseChanged();
}

void GameWindow::TogglePause() {
    session_->TogglePause();
    PauseChanged();
}

void GameWindow::SetPaused(bool paused) {
    session_->SetPause(kPausedByPlayer, paused);
    PauseChanged();
}

void GameWindow::PauseChanged() {
    audio_->SetRunning(session_->Running());  // the sound waits with the game
    if (Paused() != signShown_) RepaintWhole();  // the sign comes or goes
    UpdatePadTimer();
    // A paused game is not stepped, so nothing needs the timer; going on, the
    // next frame starts at once and the pacing starts afresh from it.
    if (session_->Running() && loopRunning_ && !frameTimer_.isActive()) ArmTimerNs(0);
}

void GameWindow::ChangeSettings(const Settings& values) { session_->ChangeSettings(values); }

void GameWindow::OpenOptions() {
    session_->Choose(MenuAction::Options);
    FollowSettings();
}

void GameWindow::FollowSettings() {
    const Settings& s = settings();
    audio_->SetSoundOn(s.SoundOn);
    audio_->SetVolumes(s.MusicVolume, s.EffectsVolume, s.MusicInPlay);
    pads_->SetPadButtons(s.PadButtons);
    if (s.FullScreen != fullScreen_) ToggleFullScreen();
    const int wanted = s.Zoom > 0 ? s.Zoom : DefaultZoom(PhysicalScreenHeight(*this));
    if (!fullScreen_ && wanted != zoom_) {
        SetZoom(wanted);
        // A zoom larger than the screen holds stays at the largest that fits.
        if (s.Zoom > 0 && zoom_ != s.Zoom) {
            Settings fitted = s;
            fitted.Zoom = zoom_;
            ChangeSettings(fitted);
        }
    }
    RepaintWhole();
    PauseChanged();
}

void GameWindow::Quit() {
    frameTimer_.stop();
    loopRunning_ = false;
    close();
}

void GameWindow::OpenMenu() {
    const bool wasArmed = frameTimer_.isActive();
    frameTimer_.stop();  // no frames behind the menu's back
    // At the window's top-left corner; in full screen, at the picture's.
    const QPoint corner = fullScreen_ ? PictureRect().topLeft() : QPoint(0, 0);
    pads_->TakePresses();  // a button pressed while playing chooses nothing
    session_->MenuOpened();
    // While a run is shown the entry ends it; else it shows the best run.
    watchAction_->setText(session_->Watching() ? "Stop &watching" : "&Watch best run");
    watchAction_->setEnabled(session_->Watching() || !session_->BestRun().empty());
    audio_->SetRunning(false);
    UpdatePadTimer();
    QAction* chosen = menu_.exec(mapToGlobal(corner));
    session_->MenuClosed();
    PauseChanged();
    if (chosen == restartAction_) Restart();
    else if (chosen == aboutAction_) ShowAbout();
    else if (chosen == pauseAction_) TogglePause();
    else if (chosen == watchAction_) session_->Watching() ? session_->StopWatching() : (void)session_->WatchBestRun();
    else if (chosen == quitAction_) Quit();
    else if (chosen == optionsAction_) OpenOptions();
    else if (chosen == hallAction_) {
        session_->Choose(MenuAction::HallOfFame);
        PauseChanged();
        RepaintWhole();
    } else if (chosen == dailyAction_) {
        // Today as the clock says now: a window left open overnight plays the new day.
        session_->Choose(MenuAction::DailyChallenge);
        PauseChanged();
        RepaintWhole();
    } else if (chosen == rankedAction_ || chosen == dailyRankedAction_ || chosen == boardAction_) {
        session_->Choose(chosen == rankedAction_        ? MenuAction::RankedGame
                         : chosen == dailyRankedAction_ ? MenuAction::DailyRanked
                                                        : MenuAction::OnlineBoard);
        board_->Pump();
        PauseChanged();
        RepaintWhole();
    }
    if (wasArmed && loopRunning_ && !frameTimer_.isActive()) ArmTimerNs(0);
}

bool GameWindow::RunFrame() {
    audio_->SetRunning(session_->Running());  // the sound waits with the game
    if (Paused() != signShown_) RepaintWhole();
    // The pads as read at this frame's start, together with the keys; like
    // the keyboard, they play only the window that has the focus.
    session_->SetPadMoves(isActiveWindow() ? pads_->Held() : Keys{});
    if (!session_->StepFrame()) return false;  // the last picture stays on screen
    audio_->PushFrame(session_->Events(), session_->FrameSound());
    // Only the bands that changed are drawn again; the border stays as it is.
    FindChangedBands(session_->Picture(), shown_, bands_);
    const Placement at = CurrentPlacement();
    const qreal dpr = devicePixelRatioF();
    for (const QRect& band : bands_) update(LogicalCover(band, at.Target, at.Zoom, dpr));
    board_->Pump();
    emit FrameDone();
    return true;
}

void GameWindow::OnFrameTimer() {
    if (!loopRunning_) return;
    // The timer counts whole milliseconds and is armed for the part of the
    // wait it can time without overshooting; the last fraction of a
    // millisecond is slept here, so a frame never starts early and is
    // hardly ever late.
    FramePacer& pacer = session_->pacer();
    const int64_t wait = pacer.WaitNs(clock_.nsecsElapsed());
    if (wait >= 2 * kNsPerMs) {
        ArmTimerNs(wait);
        return;
    }
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    PollPads();
    if (menuRequested_) {
        menuRequested_ = false;
        OpenMenu();
        if (!loopRunning_) return;
        frameTimer_.stop();
    }
    if (!session_->Running()) {
        // Paused: the loop sleeps; Esc or lifting the pause wakes it.
        RunFrame();
        return;
    }
    const int64_t period = pacer.FrameStarted(clock_.nsecsElapsed());
    RunFrame();
    if (period >= 0) LogPeriod(static_cast<double>(period) / kNsPerMs);
    ArmTimerNs(pacer.WaitNs(clock_.nsecsElapsed()));
}

void GameWindow::RequestMenu() {
    menuRequested_ = true;
    if (!frameTimer_.isActive() && loopRunning_) ArmTimerNs(0);
}

void GameWindow::PollPads() {
    pads_->Poll();
    const std::vector<std::string> presses = pads_->TakePresses();
    // Like the keyboard, the pads play only the window that has the focus.
    if (!isActiveWindow()) return;
    for (const std::string& button : presses) {
        const uint8_t pauseBefore = session_->PauseReasons();
        const bool onOptions = session_->OptionsOpen();
        const FrontEndRequest request = session_->PadButtonDown(button);
        if (onOptions) FollowSettings();
        if (session_->PauseReasons() != pauseBefore) PauseChanged();
        if (request == FrontEndRequest::OpenMenu) RequestMenu();
    }
}

void GameWindow::UpdatePadTimer() {
    const bool wanted = pads_->Ready() && !session_->Running();
    if (wanted && !padTimer_.isActive()) padTimer_.start();
    if (!wanted) padTimer_.stop();
}

void GameWindow::OnPadTimer() {
    if (session_->HallScreenOpen() && !session_->OptionsOpen()) {
        // The hall page or the initials entry: every button to the session.
        pads_->Poll();
        for (const std::string& button : pads_->TakePresses()) {
            session_->PadButtonDown(button);
            PauseChanged();
            RepaintWhole();
        }
        return;
    }
    if (session_->OptionsOpen()) {
        // On the options screen every button goes to the session: the
        // screen's own rule says what each does, or binds it.
        pads_->Poll();
        for (const std::string& button : pads_->TakePresses()) {
            session_->PadButtonDown(button);
            FollowSettings();
        }
        return;
    }
    if (!MenuOpen()) {
        // The About dialog has the player's attention: pads are only
        // watched for plugging until it closes.
        if (QApplication::activeModalWidget()) {
            pads_->Poll();
            pads_->TakePresses();
            return;
        }
        PollPads();
        return;
    }
    // In the menu: each button as the matching key would (PadMenuStepOf:
    // the D-pad moves through the entries, A chooses one, B or Start
    // closes the menu).
    pads_->Poll();
    const auto press = [this](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&menu_, &event);
    };
    for (const std::string& name : pads_->TakePresses()) {
        const std::optional<PadButton> button = PadButtonFromName(name);
        const std::optional<PadMenuStep> step = button ? PadMenuStepOf(*button, settings().PadButtons) : std::nullopt;
        if (!step) continue;
        switch (*step) {
            case PadMenuStep::Up: press(Qt::Key_Up); break;
            case PadMenuStep::Down: press(Qt::Key_Down); break;
            case PadMenuStep::Choose: press(Qt::Key_Return); return;  // the menu closes with it
            case PadMenuStep::Close: press(Qt::Key_Escape); return;
        }
    }
}

void GameWindow::ArmTimerNs(int64_t delayNs) {
    // Whole milliseconds, rounded down: the frame handler sleeps the rest.
    frameTimer_.start(static_cast<int>(std::max<int64_t>(0, delayNs / kNsPerMs)));
}

void GameWindow::RecordPeriods(bool on) {
    recordPeriods_ = on;
    periodsMs_.clear();
}

void GameWindow::LogPeriod(double ms) {
    if (recordPeriods_) periodsMs_.push_back(ms);
    if (frameLog_) std::fprintf(frameLog_, "%.3f\n", ms);
}

void GameWindow::ApplyWindowSize() {
    if (fullScreen_) return;
    const qreal dpr = devicePixelRatioF();
    const QSize logical(static_cast<int>(std::ceil(kWindowWidth * zoom_ / dpr - 0.001)),
                        static_cast<int>(std::ceil(kWindowHeight * zoom_ / dpr - 0.001)));
    const QPoint centre = geometry().center();
    setFixedSize(logical);
    if (isVisible()) {
        QRect r = geometry();
        r.moveCenter(centre);
        move(r.topLeft());
    }
}

int GameWindow::LargestZoom() const { return MaxZoom(PhysicalAvailableSize(*this)); }

void GameWindow::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, LargestZoom());
    ApplyWindowSize();
    RepaintWhole();
}

GameWindow::Placement GameWindow::CurrentPlacement() const {
    const qreal dpr = devicePixelRatioF();
    Placement at;
    at.Area = QSize(static_cast<int>(std::lround(width() * dpr)),
                    static_cast<int>(std::lround(height() * dpr)));
    at.Zoom = fullScreen_ ? FitZoom(at.Area) : zoom_;
    at.Target = ScreenTarget(at.Area, at.Zoom);
    return at;
}

QRect GameWindow::PictureRect() const {
    const qreal dpr = devicePixelRatioF();
    const QRect target = CurrentPlacement().Target;
    return QRectF(target.x() / dpr, target.y() / dpr, target.width() / dpr, target.height() / dpr)
        .toAlignedRect();
}

void GameWindow::RepaintWhole() {
    wholePending_ = true;
    update();
}

void GameWindow::ToggleFullScreen() {
    // Our own flag, not the window state: without a window manager the state
    // never confirms the request, yet the window does cover the screen.
    if (fullScreen_) {
        fullScreen_ = false;
        showNormal();
        setFixedSize(normalGeometry_.size());
        move(normalGeometry_.topLeft());
        ApplyWindowSize();
    } else {
        fullScreen_ = true;
        normalGeometry_ = geometry();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The window manager sizes the window; moving or resizing it
        // afterwards would make it drop the full-screen state. Only where no
        // window manager has answered after a while is the screen covered by
        // hand.
        showFullScreen();
        QTimer::singleShot(kFullScreenGraceMs, this, [this] {
            const QScreen* s = screen();
            if (fullScreen_ && s && geometry() != s->geometry()) setGeometry(s->geometry());
        });
    }
    setMouseTracking(fullScreen_);
    if (fullScreen_) {
        pointerTimer_.start();
    } else {
        pointerTimer_.stop();
        unsetCursor();
    }
    RepaintWhole();
}

void GameWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    borderStore_ = nullptr;  // a new size wants its border drawn again
    wholePending_ = true;
}

void GameWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    // Work in physical pixels so every game pixel is an exact square.
    p.setTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
    const Placement at = CurrentPlacement();
    const QSize area = at.Area;
    const int zoom = at.Zoom;
    const QRect target = at.Target;
    const Bitmap& screen = session_->Picture();
    signShown_ = Paused();
    if (QImage* pixels = DirectPixels(p)) {
        // Straight into the window's own pixels: one widened row per game
        // row, copied down. The border is already there unless something
        // about the window changed; then the whole picture is drawn, as it
        // is when the region asks for all of it.
        const QPoint origin = p.deviceTransform().map(QPointF(0, 0)).toPoint();
        bool whole = wholePending_ ||
                     (QRegion(PictureRect() & rect()) - event->region()).isEmpty();
        if (borderStore_ != pixels->constBits() || borderArea_ != area ||
            borderTarget_ != target) {
            DrawBorder(p, area, target);
            borderStore_ = pixels->constBits();
            borderArea_ = area;
            borderTarget_ = target;
            whole = true;
        }
        const auto draw = [&](const QRect& part) {
            DrawZoomed(screen, reinterpret_cast<uint32_t*>(pixels->bits()), pixels->width(),
                       pixels->height(), static_cast<int>(pixels->bytesPerLine() / 4),
                       origin.x() + target.x(), origin.y() + target.y(), zoom, part);
            CopyPart(screen, shown_, part);
        };
        if (whole) {
            draw(kWholeScreen);
            wholePending_ = false;
        } else {
            for (const QRect& r : event->region()) draw(ScreenPartUnder(r, target, zoom, dpr));
        }
    } else {
        // A device of another kind (a grab): the zoomed picture is made in a
        // kept image and drawn 1:1.
        if (zoomed_.size() != target.size())
            zoomed_ = QImage(target.size(), QImage::Format_RGB32);
        DrawZoomed(screen, reinterpret_cast<uint32_t*>(zoomed_.bits()), zoomed_.width(),
                   zoomed_.height(), static_cast<int>(zoomed_.bytesPerLine() / 4), 0, 0, zoom);
        DrawBorder(p, area, target);
        p.drawImage(target.topLeft(), zoomed_);
    }
    if (!paintedOnce_ && FramesStepped() > 0) {
        paintedOnce_ = true;
        if (frameLog_)
            std::fprintf(frameLog_, "# first frame shown %.0f ms after the process started\n",
                         MsSinceProcessStart());
    }
}

// Black only around the picture: the border, or the bars in full screen.
void GameWindow::DrawBorder(QPainter& p, QSize area, const QRect& target) {
    const QRegion bars = QRegion(QRect(QPoint(0, 0), area)) - QRegion(target);
    for (const QRect& r : bars) p.fillRect(r, Qt::black);
}

void GameWindow::PointerMoved() {
    if (!fullScreen_) return;
    unsetCursor();
    pointerTimer_.start();
}

void GameWindow::ZoomBy(int step) {
    if (fullScreen_) return;
    SetZoom(zoom_ + step);
    Settings s = settings();
    s.Zoom = zoom_;
    ChangeSettings(s);
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;  // a held key is held, not pressed again
    const std::string name = KeyNameOf(event->key());
    if (name.empty()) return;
    const bool wasPaused = Paused();
    const bool soundWasOn = session_->SoundOn();
    if (session_->OptionsOpen()) {
        session_->KeyDown(name, event->modifiers() & Qt::AltModifier);
        FollowSettings();
        return;
    }
    const bool onHall = session_->HallScreenOpen();
    const FrontEndRequest request = session_->KeyDown(name, event->modifiers() & Qt::AltModifier);
    // A hall screen closed by this key lets the game go on: the loop wakes.
    if (Paused() != wasPaused || (onHall && !session_->HallScreenOpen())) PauseChanged();
    board_->Pump();  // a name entered goes to the board at once
    if (onHall || session_->HallScreenOpen()) RepaintWhole();  // the hall's screens wait for keys
    if (session_->SoundOn() != soundWasOn) audio_->SetSoundOn(session_->SoundOn());
    switch (request) {
        case FrontEndRequest::None: break;
        case FrontEndRequest::OpenMenu: RequestMenu(); break;
        case FrontEndRequest::ZoomIn: ZoomBy(1); break;
        case FrontEndRequest::ZoomOut: ZoomBy(-1); break;
        case FrontEndRequest::FullScreen: {
            ToggleFullScreen();
            Settings s = settings();
            s.FullScreen = fullScreen_;
            ChangeSettings(s);
            break;
        }
    }
}

void GameWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;
    session_->KeyUp(KeyNameOf(event->key()));
}

void GameWindow::focusOutEvent(QFocusEvent* event) {
    session_->ReleaseAllKeys();
    QWidget::focusOutEvent(event);
}

void GameWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Another window has the keyboard: the game waits for the player
        // (once it runs at all) and goes on when the focus comes back.
        if (!isActiveWindow()) {
            session_->ReleaseAllKeys();
            if (loopRunning_) session_->FocusChanged(false);
        } else {
            session_->FocusChanged(true);
        }
        PauseChanged();
    }
    QWidget::changeEvent(event);
}

// Dragging from any point moves the window; the game never sees the mouse.
void GameWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if ((session_->OptionsOpen() || session_->HallScreenOpen()) && event->button() == Qt::LeftButton) {
        // A click on the options screen, in the screen's own pixels.
        const QRect picture = PictureRect();
        const QPointF at = event->position() - QPointF(picture.topLeft());
        const int x = static_cast<int>(at.x() * kScreenWidth / picture.width());
        const int y = static_cast<int>(at.y() * kScreenHeight / picture.height());
        if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) {
            const bool onHall = session_->HallScreenOpen();
            session_->OptionsTap(x, y);
            board_->Pump();
            if (onHall) {
                PauseChanged();
                RepaintWhole();
            } else {
                FollowSettings();
            }
        }
        return;
    }
    if (event->button() != Qt::LeftButton || fullScreen_) return;
    dragging_ = true;
    systemMoveTried_ = false;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    PointerMoved();
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    if (!systemMoveTried_) {
        systemMoveTried_ = true;
        // The window system moves it where it can (the only way on Wayland).
        if (windowHandle() && windowHandle()->startSystemMove()) {
            dragging_ = false;
            return;
        }
    }
    move(event->globalPosition().toPoint() - dragOffset_);
}

void GameWindow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dragging_ = false;
}
