// The main window: start-up, the paced frame loop, keys, menu, drag, zoom.
#include "app/game_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QSettings>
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
#include "app/screen_fit.h"
#include "game/frame.h"

namespace {

constexpr int64_t kNsPerMs = 1'000'000;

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

// Sound on or off, kept in the user's settings of the game.
bool SoundSetting() { return QSettings("dorb-tumbo", "dorb-tumbo").value("sound/on", true).toBool(); }
void SaveSoundSetting(bool on) { QSettings("dorb-tumbo", "dorb-tumbo").setValue("sound/on", on); }

}  // namespace

void GameWindow::ToggleSound() {
    audio_->SetSoundOn(!audio_->SoundOn());
    SaveSoundSetting(audio_->SoundOn());
}

GameWindow::GameWindow(const GameWindowSetup& setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), game_(std::make_unique<Game>()) {
    setWindowTitle("Dorb Tumbo Zuziva");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // What creating the window does: best score, pause, cheat mode and
    // museum page reset, sheets, generator, prepared sprite sheet.
    CreateGame(*game_, setup.Seed, setup.HiScoreStore);
    audio_ = std::make_unique<AudioOut>();
    audio_->SetSoundOn(SoundSetting());
    audio_->Open();

    restartAction_ = menu_.addAction("&Restart");
    aboutAction_ = menu_.addAction("&About...");
    pauseAction_ = menu_.addAction("&Pause");
    menu_.addSeparator();
    quitAction_ = menu_.addAction("&Quit");

    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &GameWindow::OnFrameTimer);
    clock_.start();

    if (!setup.FrameLogPath.isEmpty()) {
        frameLog_ = std::fopen(setup.FrameLogPath.toLocal8Bit().constData(), "a");
        if (frameLog_) std::setvbuf(frameLog_, nullptr, _IOLBF, 0);
    }

    startFullScreen_ = setup.FullScreen;
    zoom_ = setup.Zoom > 0 ? std::clamp(setup.Zoom, kMinZoom, kMaxZoom)
                           : DefaultZoom(PhysicalScreenHeight(*this));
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
    Restart();
    if (startFullScreen_) {
        startFullScreen_ = false;
        QTimer::singleShot(0, this, [this] {
            if (!fullScreen_) ToggleFullScreen();
        });
    }
}

void GameWindow::Restart() {
    RestartGame(*game_);
    StartLoop();
}

void GameWindow::StartLoop() {
    if (loopRunning_) return;  // installing the loop twice changes nothing
    loopRunning_ = true;
    ArmTimerNs(0);
}

void GameWindow::ShowAbout() {
    paused_ = true;
    audio_->SetRunning(false);
    if (about_) about_->exec();
    // Nothing lifts the pause here: the player picks "&Pause" to go on.
}

void GameWindow::TogglePause() { paused_ = !paused_; }

void GameWindow::Quit() {
    frameTimer_.stop();
    loopRunning_ = false;
    close();
}

void GameWindow::OpenMenu() {
    const bool wasArmed = frameTimer_.isActive();
    frameTimer_.stop();  // no frames behind the menu's back
    audio_->SetRunning(false);
    QAction* chosen = menu_.exec(mapToGlobal(QPoint(0, 0)));
    keys_.ReleaseAll();  // the menu had the keyboard; releases went to it
    if (chosen == restartAction_) Restart();
    else if (chosen == aboutAction_) ShowAbout();
    else if (chosen == pauseAction_) TogglePause();
    else if (chosen == quitAction_) Quit();
    if (wasArmed && loopRunning_ && !frameTimer_.isActive()) ArmTimerNs(0);
}

bool GameWindow::RunFrame() {
    audio_->SetRunning(!paused_);  // the sound waits with the game
    if (paused_) return false;  // the last frame stays on screen
    const Keys keys = keys_.Poll();
    StepFrame(*game_, keys);
    audio_->PushFrame(game_->Events);
    lastKeys_ = keys;
    ++framesStepped_;
    update();
    emit FrameDone();
    return true;
}

void GameWindow::OnFrameTimer() {
    if (!loopRunning_) return;
    // The timer counts whole milliseconds and is armed for the part of the
    // wait it can time without overshooting; the last fraction of a
    // millisecond is slept here, so a frame never starts early and is
    // hardly ever late.
    if (lastStartNs_ >= 0) {
        const int64_t wait = NextFrameDelayNs(lastStartNs_, clock_.nsecsElapsed());
        if (wait >= 2 * kNsPerMs) {
            ArmTimerNs(wait);
            return;
        }
        if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    }
    if (menuRequested_) {
        menuRequested_ = false;
        OpenMenu();
        if (!loopRunning_) return;
        frameTimer_.stop();
    }
    const int64_t start = clock_.nsecsElapsed();
    if (!RunFrame()) {
        // Paused: only Esc is listened for; look again one period later.
        lastStartNs_ = -1;
        ArmTimerNs(int64_t{kFramePeriodMs} * kNsPerMs);
        return;
    }
    if (lastStartNs_ >= 0) LogPeriod(static_cast<double>(start - lastStartNs_) / kNsPerMs);
    lastStartNs_ = start;
    ArmTimerNs(NextFrameDelayNs(start, clock_.nsecsElapsed()));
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

void GameWindow::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    ApplyWindowSize();
    update();
}

void GameWindow::ToggleFullScreen() {
    // Our own flag, not the window state: without a window manager the state
    // never confirms the request, yet the window does cover the screen.
    if (fullScreen_) {
        fullScreen_ = false;
        showNormal();
        setFixedSize(normalGeometry_.size());
        setGeometry(normalGeometry_);
        ApplyWindowSize();
    } else {
        fullScreen_ = true;
        normalGeometry_ = geometry();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
        // Without a window manager to honour the request, cover the screen
        // by hand; with one, this is what it does anyway.
        if (const QScreen* s = screen()) setGeometry(s->geometry());
    }
    update();
}

void GameWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    // Work in physical pixels so every game pixel is an exact square.
    p.setTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QSize area(static_cast<int>(std::lround(width() * dpr)),
                     static_cast<int>(std::lround(height() * dpr)));
    const int zoom = fullScreen_ ? FitZoom(area) : zoom_;
    const QRect target = ScreenTarget(area, zoom);
    // Black only around the picture: the border, or the bars in full screen.
    const QRegion bars = QRegion(QRect(QPoint(0, 0), area)) - QRegion(target);
    for (const QRect& r : bars) p.fillRect(r, Qt::black);
    const Bitmap& screen = game_->Screen;
    // The screen bitmap is already in QImage's 32-bit layout: no copy.
    const QImage image(reinterpret_cast<const uchar*>(screen.Pixels.data()), screen.Width,
                       screen.Height, screen.Width * 4, QImage::Format_RGB32);
    p.drawImage(target, image);
    if (!paintedOnce_ && framesStepped_ > 0) {
        paintedOnce_ = true;
        if (frameLog_)
            std::fprintf(frameLog_, "# first frame shown %.0f ms after the process started\n",
                         MsSinceProcessStart());
    }
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;  // a held key is held, not pressed again
    switch (event->key()) {
        case Qt::Key_Escape:
            menuRequested_ = true;
            if (!frameTimer_.isActive() && loopRunning_) ArmTimerNs(0);
            return;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            if (!fullScreen_) SetZoom(zoom_ + 1);
            return;
        case Qt::Key_Minus:
            if (!fullScreen_) SetZoom(zoom_ - 1);
            return;
        case Qt::Key_F11:
            ToggleFullScreen();
            return;
        case Qt::Key_M:
            ToggleSound();
            return;
        default:
            keys_.Press(event->key());
    }
}

void GameWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;
    keys_.Release(event->key());
}

void GameWindow::focusOutEvent(QFocusEvent* event) {
    keys_.ReleaseAll();
    QWidget::focusOutEvent(event);
}

void GameWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) keys_.ReleaseAll();
    QWidget::changeEvent(event);
}

// Dragging from any point moves the window; the game never sees the mouse.
void GameWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || fullScreen_) return;
    dragging_ = true;
    systemMoveTried_ = false;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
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
