// The window's frame loop: a timer that ticks the session when it says a
// frame is due (the last fraction of a millisecond slept, so a frame never
// starts early), the frame's picture and sound shown, the pads read and
// posted, and the periods between frames logged.
#include "app/game_window.h"

#include "app/board_link.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/screen_changes.h"
#include "app/screen_fit.h"

void GameWindow::StartLoop() {
    if (loopRunning_) return;  // installing the loop twice changes nothing
    loopRunning_ = true;
    dueNs_ = -1;
    ArmTimerNs(0);
}

void GameWindow::RequestMenu() {
    menuRequested_ = true;
    if (!frameTimer_.isActive() && loopRunning_) ArmTimerNs(0);
}

bool GameWindow::RunFrame() { return TickAt(kFrameDueNow).Stepped; }

SessionUpdate GameWindow::TickAt(int64_t nowNs) {
    audio_->SetRunning(session_->Status().Running);  // the sound waits with the game
    if (Paused() != signShown_) RepaintWhole();
    const SessionUpdate u = session_->Tick(nowNs);
    if (u.Stepped) {
        audio_->PushFrame(session_->Events(), session_->FrameSound());
        // Only the bands that changed are drawn again; the border stays as it is.
        FindChangedBands(session_->Picture(), shown_, bands_);
        const Placement at = CurrentPlacement();
        const qreal dpr = devicePixelRatioF();
        for (const QRect& band : bands_) update(LogicalCover(band, at.Target, at.Zoom, dpr));
        board_->Pump();
        emit FrameDone();
    }
    Follow(u);
    return u;
}

void GameWindow::OnFrameTimer() {
    if (!loopRunning_) return;
    // The timer counts whole milliseconds and is armed for the part of the
    // wait it can time without overshooting; the last fraction of a
    // millisecond is slept here, so a frame never starts early and is
    // hardly ever late.
    const int64_t wait = dueNs_ < 0 ? 0 : dueNs_ - clock_.nsecsElapsed();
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
    const SessionUpdate u = TickAt(clock_.nsecsElapsed());
    // Standing still, the loop sleeps; an event that lifts the pause wakes it.
    if (u.Idle || !loopRunning_) return;
    if (u.PeriodNs >= 0) LogPeriod(static_cast<double>(u.PeriodNs) / kNsPerMs);
    dueNs_ = u.DueNs;
    ArmTimerNs(dueNs_ < 0 ? 0 : dueNs_ - clock_.nsecsElapsed());
}

void GameWindow::PollPads() {
    pads_->Poll();
    pads_->TakePresses();  // the readings carry the presses
    // Like the keyboard, the pads play only the window that has the focus
    // (or its menu); elsewhere they hold nothing.
    const bool heard = isActiveWindow() || MenuOpen();
    std::vector<int32_t> ids;
    for (const Gamepads::Reading& r : pads_->Readings()) {
        ids.push_back(r.Id);
        Post(input::PadRead(r.Id, heard ? r.Pad : PadReading{}));
    }
    for (int32_t id : padIds_)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) Post(input::PadGone(id));
    padIds_ = std::move(ids);
}

void GameWindow::UpdatePadTimer() {
    const bool wanted = pads_->Ready() && !session_->Status().Running;
    if (wanted && !padTimer_.isActive()) padTimer_.start();
    if (!wanted) padTimer_.stop();
}

void GameWindow::OnPadTimer() { PollPads(); }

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
