// The session's runs: recording, the best run, watching and the demo.
#include "host/runs/session_runs.h"

#include "host/screens/marks.h"

#include <algorithm>

SessionRuns::SessionRuns(ScoreStore* inner, uint64_t seed, bool demoOnTitle)
    : inner_(inner), innerRuns_(dynamic_cast<BestRunStore*>(inner)), seed_(seed), demoOnTitle_(demoOnTitle) {
    recorder_.Begin(seed_, 0);
}

int32_t SessionRuns::Load() {
    const int32_t best = inner_ ? inner_->Load() : 0;
    recorder_.Begin(seed_, best, daily_);
    bestRun_.clear();
    if (innerRuns_ && best > 0) {
        // Kept only when it is a whole replay of this game's rules that ends
        // with the kept score: a save cut short between the two files, or
        // another copy's newer score, leaves no run that disagrees.
        std::string text = innerRuns_->LoadBestRun();
        Replay replay;
        if (LoadReplay(text, replay).kind == ReplayLoad::Ok && replay.Header.Score == best) bestRun_ = std::move(text);
    }
    return best;
}

void SessionRuns::Save(int32_t best) {
    // Called by the game in the middle of frame frame_, the frame of the new
    // best score: the run so far is its replay.
    if (recorder_.Intact()) bestRun_ = recorder_.Text(frame_, best);
    else bestRun_.clear();
    if (innerRuns_) innerRuns_->SaveBestWithRun(best, bestRun_);
    else if (inner_) inner_->Save(best);
}

void SessionRuns::AfterFrame(const Game& live, const Keys& moves) {
    // The frame a game leaves the title is where watching the run starts.
    if (lastScene_ == kSceneTitle && live.Scene != kSceneTitle) recorder_.GameBegan(frame_);
    lastScene_ = live.Scene;
    if (!demoOnTitle_ || live.Scene != kSceneTitle || moves.Any()) {
        idleFrames_ = 0;
        return;
    }
    if (++idleFrames_ < kDemoIdleFrames) return;
    idleFrames_ = 0;
    if (hallFirst_) hallDue_ = true;
    else StartDemo();
}

bool SessionRuns::Watch(const std::string& text, std::string* why) { return Show(text, false, why); }

bool SessionRuns::Show(const std::string& text, bool demo, std::string* why) {
    Replay replay;
    const ReplayLoad load = LoadReplay(text, replay);
    if (load.kind != ReplayLoad::Ok) {
        if (why) *why = load.kind == ReplayLoad::Foreign ? "cannot play it: " + load.Why : "damaged replay: " + load.Why;
        return false;
    }
    // A run of several games is watched from a moment before its last one;
    // the demo, which follows the live title, from the frame its game leaves
    // the title (another title, its logo still sliding in, would flicker).
    constexpr int kLeadIn = 45;
    skipTo_ = demo ? replay.Header.Start : std::max(0, replay.Header.Start - kLeadIn);
    shown_ = std::make_unique<ReplayPlayer>(std::move(replay));
    shownText_ = text;
    shownFrom_ = text == bestRun_ ? ShownRun::BestRun : text == ShippedDemo() ? ShownRun::ShippedDemo : ShownRun::OwnText;
    demo_ = demo;
    paused_ = false;
    fast_ = false;
    holdLeft_ = kShownHoldFrames;
    // The first picture is already one the shown game drew, not its blank
    // screen before any frame.
    for (int i = 0; i < kSkipFramesPerStep && !shown_->Done() &&
                    (shown_->FramesPlayed() < skipTo_ || shown_->FramesPlayed() == 0);
         ++i)
        shown_->Step();
    return true;
}

void SessionRuns::StopShowing() {
    shown_.reset();
    shownText_.clear();
    shownFrom_ = ShownRun::None;
    idleFrames_ = 0;
}

bool SessionRuns::StepShown(const Keys& moves) {
    if (!shown_) return false;
    if (demo_ && moves.Any()) {
        StopShowing();
        holdBack_ = true;
        return false;
    }
    if (paused_) return false;
    if (shown_->FramesPlayed() < skipTo_) {
        for (int i = 0; i < kSkipFramesPerStep && shown_->FramesPlayed() < skipTo_; ++i) shown_->Step();
        return true;
    }
    if (shown_->Done()) {
        if (--holdLeft_ <= 0) StopShowing();
        return shown_ != nullptr;
    }
    const int n = fast_ ? kFastForwardFrames : 1;
    for (int i = 0; i < n && !shown_->Done(); ++i) shown_->Step();
    return true;
}

Keys SessionRuns::LiveMoves(const Keys& moves) {
    if (!holdBack_) return moves;
    if (moves.Any()) return Keys{};
    holdBack_ = false;
    return moves;
}

void SessionRuns::DrawMarks(Bitmap& picture) const {
    if (!shown_) return;
    const Game& g = shown_->game();
    if (demo_) {
        DrawReplayMark(g, picture, "DEMO");
        return;
    }
    DrawReplayMark(g, picture, fast_ ? "REPLAY X4" : "REPLAY");
    if (paused_) DrawPausedSign(g, picture);
}
