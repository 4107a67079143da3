// The game's main window: the desktop's front end to the session. It posts
// key, focus, mouse and pad events to the session, ticks it on a timer as
// long as it says to wait, shows the session's picture scaled by a whole
// factor and feeds the frame's sound; and it carries out what the session's
// updates ask that only a window can do: zoom, full screen, the Esc menu and
// the About box (dragging is the window's own). The window lives in
// game_window.cpp, the loop in game_loop.cpp.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/audio_out.h"
#include "app/gamepads.h"
#include "app/settings.h"
#include "host/session/session.h"

class AboutDialog;
class BoardKeep;
class BoardLink;

struct GameWindowSetup {
    ScoreStore* HiScoreStore = nullptr;  // where the best score is kept; null: memory only
    uint64_t Seed = 1;
    int Zoom = 0;             // 0: the default for the screen
    bool FullScreen = false;
    QString FrameLogPath;     // non-empty: every frame's period is appended there
    QString SettingsPath;     // empty: default settings, never written
    std::string ReplayText;   // non-empty: a replay watched as the window shows
    bool DemoOnTitle = false; // the demo plays on the idle title
    std::string HallDir;      // where the hall of fame is kept (beside the best score); empty: memory only
    // Where the online board's player and sent games are kept; empty: the
    // settings file's folder (memory only without a settings file).
    QString BoardFolder;
};

// How long the mouse must rest before full screen hides the pointer.
constexpr int kPointerHideMs = 1500;

class HallFiles;

class GameWindow : public QWidget {
    Q_OBJECT

public:
    // Prepares the game as the window is created: best score, pause, cheat
    // mode and museum page reset, sheets painted, generator seeded.
    explicit GameWindow(const GameWindowSetup& setup, QWidget* parent = nullptr);
    ~GameWindow() override;

    Session& session() { return *session_; }
    BoardLink& boardLink() { return *board_; }
    Game& game() { return session_->game(); }
    // Posts an event to the session and carries out what its update asks.
    SessionUpdate Post(const InputEvent& event);
    // The About dialog is created after the window, as the game always did.
    // Its events go through the window, which follows what they change.
    void SetAboutDialog(AboutDialog* dialog);

    // The body of one frame after the menu check: nothing when paused;
    // otherwise the held keys become the flags, the game steps once and the
    // new screen is shown. True when a frame was stepped.
    bool RunFrame();

    // The frame loop's timer is armed (the game has been shown).
    bool LoopRunning() const { return loopRunning_; }
    int64_t FramesStepped() const { return session_->Status().FramesStepped; }
    const Keys& LastKeys() const { return session_->Status().LastMoves; }
    Gamepads& gamepads() { return *pads_; }

    // Periods between the starts of consecutive stepped frames, kept while
    // recording is on (off by default: the game may run for hours).
    void RecordPeriods(bool on);
    const std::vector<double>& PeriodsMs() const { return periodsMs_; }

    int Zoom() const { return zoom_; }
    // Clamped to 1 .. the largest factor whose window fits the screen.
    void SetZoom(int zoom);
    int LargestZoom() const;
    void ToggleFullScreen();
    bool FullScreen() const { return fullScreen_; }
    // Where the picture lies in the window, in the window's own coordinates.
    QRect PictureRect() const;

    // The settings of this run; a change is written to the settings file
    // only when it differs from what the file holds.
    const Settings& settings() const { return session_->settings(); }
    void ChangeSettings(const Settings& values) { Post(input::SettingsChosen(values)); }

    QMenu& menu() { return menu_; }

    // The sound: M turns it off and on; the choice is kept between runs.
    AudioOut& audio() { return *audio_; }

public slots:
    void Restart();          // "&Restart"
    void ShowAbout();        // "&About..."
    void TogglePause();      // "&Pause"
    // The player's pause or the one while the window has no focus: a
    // paused game is simply not stepped, and the session draws "PAUSED"
    // over its last picture.
    bool Paused() const { return session_->Status().ShowsPausedSign; }
    void SetPaused(bool paused);
    void Quit();             // "&Quit"
    // Esc: the menu at the window's top-left; the chosen entry runs after it
    // closes, and the frame goes on.
    void OpenMenu();
    bool MenuOpen() const { return session_->Status().MenuOpen; }

signals:
    void FrameDone();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void OnFrameTimer();
    // While no frames run (paused, menu open) the pads are read by a timer
    // of their own: Back goes on, Start opens the menu, the menu is steered.
    void OnPadTimer();

private:
    void StartLoop();
    void RequestMenu();
    // One Tick of the session at now (kFrameDueNow: a frame at once): the
    // frame's picture and sound shown, what changed carried out.
    SessionUpdate TickAt(int64_t nowNs);
    // What an update asks of the window.
    void Follow(const SessionUpdate& u);
    // The entries of the menu as the session gives them.
    void FillMenu();
    // The entry chosen in the menu, after it closed.
    void Choose(MenuAction action);
    // The pads read and posted to the session.
    void PollPads();
    void UpdatePadTimer();
    // Where the picture goes in the window's physical pixels, and its zoom.
    struct Placement {
        QSize Area;
        int Zoom = 1;
        QRect Target;
    };
    Placement CurrentPlacement() const;
    // The next paint draws the whole picture, not only what changed.
    void RepaintWhole();
    void DrawBorder(QPainter& p, QSize area, const QRect& target);
    // After the session's pause changed: the sound, the picture and the loop follow.
    void PauseChanged();
    // After the settings changed: the sound, the pads, zoom and full screen follow.
    void FollowSettings();
    void ZoomBy(int step);
    void PointerMoved();
    void ArmTimerNs(int64_t delayNs);
    void ApplyWindowSize();
    void LogPeriod(double ms);

    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<BoardKeep> boardKeep_;  // before session_, which reads and writes it
    std::unique_ptr<Session> session_;
    std::unique_ptr<BoardLink> board_;
    std::string replayText_;  // watched once as the window first shows
    std::unique_ptr<AudioOut> audio_;
    AboutDialog* about_ = nullptr;
    std::unique_ptr<Gamepads> pads_;
    QTimer padTimer_;
    QTimer frameTimer_;
    QElapsedTimer clock_;
    int64_t dueNs_ = -1;  // when the session's next frame is due on clock_; -1: at once
    std::vector<int32_t> padIds_;  // the pads posted to the session
    bool loopRunning_ = false;
    bool shownOnce_ = false;
    bool paintedOnce_ = false;
    bool signShown_ = false;  // the picture last painted carries the PAUSED sign
    bool menuRequested_ = false;

    QMenu menu_;
    std::unique_ptr<HallFiles> hallFiles_;

    int zoom_ = 1;
    bool fullScreen_ = false;
    QRect normalGeometry_;
    bool startFullScreen_ = false;
    QTimer pointerTimer_;

    // The picture goes straight into the window's own pixels; the border
    // around it is drawn only when these change (a new backing store, a new
    // size or place).
    const void* borderStore_ = nullptr;
    QSize borderArea_;
    QRect borderTarget_;
    // The screen as the window's pixels hold it: a frame asks to repaint only
    // the bands of rows where the game's screen differs from it, and a paint
    // copies what it draws into it. Kept between frames, like the bands.
    Bitmap shown_{kScreenWidth, kScreenHeight};
    std::vector<QRect> bands_;
    bool wholePending_ = true;
    // Where the window's pixels cannot be written directly (a grab, an
    // unusual pixel format): the zoomed picture, kept between frames.
    QImage zoomed_;

    bool dragging_ = false;
    bool systemMoveTried_ = false;
    QPoint dragOffset_;

    bool recordPeriods_ = false;
    std::vector<double> periodsMs_;
    std::FILE* frameLog_ = nullptr;
};
