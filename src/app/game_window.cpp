// The main window: start-up, the frame timer, key and focus events handed to
// the session, the menu, drag, zoom, full screen and the session's picture
// written into the window's pixels, a frame redrawing only the rows that
// changed.
#include "app/game_window.h"

#include "app/board_files.h"
#include "app/board_link.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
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
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "about/about_dialog.h"
#include "app/key_names.h"
#include "app/screen_changes.h"
#include "app/screen_fit.h"
#include "game/frame.h"
#include "host/runs/daily.h"
#include "host/runs/session_hall.h"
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

// The window's icon: the hero, as the build drew the desktop's icons
// (dorb-icons), every size of them built into the game.
QIcon HeroIcon() {
    QIcon icon;
    QDirIterator it(":/icons", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) icon.addFile(it.next());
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
    sessionSetup.CanQuit = true;
    sessionSetup.SpeaksWithBoard = true;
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
    // A board's answer may change the picture (or lift the pause) while the
    // game stands still.
    board_ = std::make_unique<BoardLink>(*session_, [this](const SessionUpdate& u) {
        Follow(u);
        RepaintWhole();
    }, this);
    board_->Pump();
    setWindowIcon(HeroIcon());

    // Pads, with the player's own mapping file beside the settings.
    const QString padMappings =
        setup.SettingsPath.isEmpty()
            ? QString()
            : QFileInfo(setup.SettingsPath).dir().filePath(kPadMappingFileName);
    pads_ = std::make_unique<Gamepads>(padMappings.toLocal8Bit().toStdString());
    pads_->SetPadButtons(settings().PadButtons);
    padTimer_.setInterval(kFramePeriodMs);
    connect(&padTimer_, &QTimer::timeout, this, &GameWindow::OnPadTimer);
    FillMenu();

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

void GameWindow::SetAboutDialog(AboutDialog* dialog) {
    about_ = dialog;
    if (about_) about_->SetPost([this](const InputEvent& e) { return Post(e); });
}

void GameWindow::Restart() {
    Post(input::Chosen(MenuAction::Restart));
    StartLoop();
}

void GameWindow::ShowAbout() {
    // The box pauses the game as it opens (its opening is posted by the box);
    // nothing lifts that pause here: the player picks "&Pause" to go on.
    if (about_) about_->exec();
}

void GameWindow::TogglePause() { Post(input::Chosen(MenuAction::Pause)); }

void GameWindow::SetPaused(bool paused) {
    if (session_->Status().PausedBy(kPausedByPlayer) != paused) TogglePause();
    PauseChanged();
}

void GameWindow::PauseChanged() {
    audio_->SetRunning(session_->Status().Running);  // the sound waits with the game
    if (Paused() != signShown_) RepaintWhole();  // the sign comes or goes
    UpdatePadTimer();
    // A paused game is not stepped, so nothing needs the timer; going on, the
    // next frame starts at once and the pacing starts afresh from it.
    if (session_->Status().Running && loopRunning_ && !frameTimer_.isActive()) {
        dueNs_ = -1;
        ArmTimerNs(0);
    }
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
}

void GameWindow::Quit() {
    frameTimer_.stop();
    loopRunning_ = false;
    close();
}

SessionUpdate GameWindow::Post(const InputEvent& event) {
    const SessionUpdate u = session_->Post(event);
    // What the event asked of the board (a name entered, an entry chosen)
    // goes out at once.
    if (board_) board_->Pump();
    Follow(u);
    return u;
}

void GameWindow::Follow(const SessionUpdate& u) {
    if (u.Has(kChangedSettings)) FollowSettings();
    if (u.Has(kChangedPicture)) RepaintWhole();
    if (u.Has(kChangedPause) || u.Has(kChangedSettings)) PauseChanged();
    if (u.Has(kAskMenu)) RequestMenu();
    if (u.Has(kAskZoomIn)) ZoomBy(1);
    if (u.Has(kAskZoomOut)) ZoomBy(-1);
    if (u.Has(kAskFullScreen)) {
        ToggleFullScreen();
        Settings s = settings();
        s.FullScreen = fullScreen_;
        ChangeSettings(s);
    }
    if (u.Has(kAskQuit)) Quit();
    // In the menu a pad button works it as the matching key would; behind
    // the About box the pads only wait.
    if (u.MenuStep && MenuOpen()) {
        const int key = *u.MenuStep == PadMenuStep::Up     ? Qt::Key_Up
                        : *u.MenuStep == PadMenuStep::Down ? Qt::Key_Down
                        : *u.MenuStep == PadMenuStep::Choose ? Qt::Key_Return
                                                             : Qt::Key_Escape;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&menu_, &press);
    }
}

void GameWindow::FillMenu() {
    const std::vector<MenuEntry> entries = session_->Menu();
    QList<QAction*> shown;
    for (QAction* a : menu_.actions())
        if (!a->isSeparator()) shown << a;
    // The same entries as before keep their actions: only labels and
    // enabled flags change.
    bool same = shown.size() == static_cast<qsizetype>(entries.size());
    for (qsizetype i = 0; same && i < shown.size(); ++i)
        same = shown[i]->data().toInt() == static_cast<int>(entries[static_cast<size_t>(i)].Action);
    if (!same) {
        menu_.clear();
        shown.clear();
        for (const MenuEntry& e : entries) {
            if (e.SeparatorBefore) menu_.addSeparator();
            shown << menu_.addAction(QString());
            shown.back()->setData(static_cast<int>(e.Action));
        }
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        shown[i]->setText(QString::fromStdString(entries[static_cast<size_t>(i)].Label));
        shown[i]->setEnabled(entries[static_cast<size_t>(i)].Enabled);
    }
}

void GameWindow::Choose(MenuAction action) {
    if (action == MenuAction::About) ShowAbout();  // the box posts its own opening
    else if (action == MenuAction::Restart) Restart();
    else Post(input::Chosen(action));
}

void GameWindow::OpenMenu() {
    const bool wasArmed = frameTimer_.isActive();
    frameTimer_.stop();  // no frames behind the menu's back
    // At the window's top-left corner; in full screen, at the picture's.
    const QPoint corner = fullScreen_ ? PictureRect().topLeft() : QPoint(0, 0);
    Post(input::MenuOpened());
    FillMenu();
    const QAction* chosen = menu_.exec(mapToGlobal(corner));
    const std::optional<MenuAction> action =
        chosen ? std::optional(static_cast<MenuAction>(chosen->data().toInt())) : std::nullopt;
    Post(input::MenuClosed());
    if (action) Choose(*action);
    if (wasArmed && loopRunning_ && !frameTimer_.isActive()) ArmTimerNs(0);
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
    const std::string name = KeyNameOf(event->key());
    if (name.empty()) return;
    Post(input::KeyDown(name, event->modifiers() & Qt::AltModifier, event->isAutoRepeat()));
}

void GameWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;
    Post(input::KeyUp(KeyNameOf(event->key())));
}

void GameWindow::focusOutEvent(QFocusEvent* event) {
    Post(input::Focus(false, /*pauses=*/false));  // an overlay took the keyboard: nothing stays held
    QWidget::focusOutEvent(event);
}

void GameWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Another window has the keyboard: the game waits for the player
        // (once it runs at all) and goes on when the focus comes back.
        Post(input::Focus(isActiveWindow(), loopRunning_));
        PauseChanged();
    }
    QWidget::changeEvent(event);
}

// Dragging from any point moves the window; the game sees the mouse only on
// the options screen and the hall's.
void GameWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if ((session_->Status().OptionsOpen || session_->Status().HallOpen) && event->button() == Qt::LeftButton) {
        const QRect picture = PictureRect();
        const QPointF at = event->position() - QPointF(picture.topLeft());
        Post(input::Tap(at.x(), at.y(), picture.width(), picture.height()));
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
