// The session's runs: the recording of the live game, the best run kept with
// the best score, and a second game shown in place of the live one (a run
// being watched, or the demo on the idle title). The live game is never
// stepped, changed or saved while another one is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/replay.h"
#include "state/best_run.h"
#include "state/game.h"
#include "state/hiscore.h"

// 20 seconds on the title without input before the demo starts.
constexpr int kDemoIdleMs = 20000;
constexpr int kDemoIdleFrames = (kDemoIdleMs + 32) / 33;
// Frames the last picture of a watched run stays before the live game returns.
constexpr int kShownHoldFrames = 60;
// Frames played unseen per frame shown while a watch skips to the last game.
constexpr int kSkipFramesPerStep = 240;
// The fast forward's speed.
constexpr int kFastForwardFrames = 4;

// The short demo shipped with the game, played when no best run is kept.
const std::string& ShippedDemo();

// A save state keeps the run recorded so far up to this size (a longer one
// is dropped and the run is no longer kept as a best run), and the best run
// and a shown run of its own text up to this size each (a longer best run
// is not carried: the state holds none).
constexpr size_t kStateRecordingBytes = 192 * 1024;
constexpr size_t kStateRunBytes = 96 * 1024;

// Where the shown run comes from, as a save state keeps it.
enum class ShownRun : uint8_t { None, BestRun, ShippedDemo, OwnText };

struct SessionRunsLoad;

class SessionRuns : public ScoreStore {
public:
    // inner: the front end's best-score store (null: none); when it is also
    // a BestRunStore, the best run is kept there with the best score.
    SessionRuns(ScoreStore* inner, uint64_t seed, bool demoOnTitle);

    // ---- the store the live game sees
    int32_t Load() override;
    void Save(int32_t best) override;

    // ---- recording
    RunRecorder& Recorder() { return recorder_; }
    // Around each live frame: its number (1-based) and keys, and the game after.
    void BeforeFrame(int frame, const Keys& moves) {
        frame_ = frame;
        recorder_.Held(frame, moves);
    }
    void AfterFrame(const Game& live, const Keys& moves);
    // Any key or button of the player: the title is not idle.
    void NoteInput() { idleFrames_ = 0; }
    // The best run: kept from an earlier session (when it agrees with the
    // kept score) or set in this one; empty when there is none.
    const std::string& BestRun() const { return bestRun_; }

    // ---- the attract loop: with the hall first, an idle title shows the
    // hall page (the session's), then the demo, then the title again.
    void SetHallFirst(bool on) { hallFirst_ = on; }
    // True once when the idle title wants the hall page.
    bool TakeHallDue() {
        const bool due = hallDue_;
        hallDue_ = false;
        return due;
    }
    // The demo, after the hall page's turn.
    void StartDemo() { Show(bestRun_.empty() ? ShippedDemo() : bestRun_, true, nullptr); }
    // The move that ended the attract loop is held back from the live game
    // until it is let go, as the demo's is.
    void HoldBackMoves() { holdBack_ = true; }
    // A new run from start-up with another seed (a daily challenge's: day);
    // the recording begins again at the next Load.
    void BeginRun(uint64_t seed, const std::string& day) {
        seed_ = seed;
        daily_ = day;
        lastScene_ = 0;
    }

    // ---- the shown game
    bool Showing() const { return shown_ != nullptr; }
    bool ShowingDemo() const { return shown_ && demo_; }
    bool Watching() const { return shown_ && !demo_; }
    // Starts watching a replay's text; false with one line in why when it
    // cannot be played (damaged, another game version).
    bool Watch(const std::string& text, std::string* why);
    void StopShowing();
    const Game& ShownGame() const { return shown_->game(); }
    bool ShownPaused() const { return paused_; }
    void ToggleShownPause() { paused_ = !paused_; }
    bool FastForward() const { return fast_; }
    void ToggleFastForward() { fast_ = !fast_; }
    // One shown frame (several when fast or skipping); false when none was
    // stepped. The demo ends on any move and the move is not passed on.
    bool StepShown(const Keys& moves);
    // Moves of the live frame: the move that ended a demo is held back from
    // the live game until it is let go.
    Keys LiveMoves(const Keys& moves);
    // The marks over a picture of the shown game.
    void DrawMarks(Bitmap& picture) const;

    // The fields a save state keeps (state/state_io.h); r: this class, or
    // a SessionRunsLoad to read into. The texts come last: the recording,
    // which grows, at the very end.
    template <class Io, class R>
    static void StateFields(Io& io, R& r) {
        io(r.frame_);
        io(r.lastScene_);
        io(r.idleFrames_);
        io(r.holdBack_);
        io.Within(r.shownFrom_, ShownRun::None, ShownRun::OwnText);
        if (r.shownFrom_ != ShownRun::None) {
            io(r.demo_);
            io(r.paused_);
            io(r.fast_);
            io.Within(r.holdLeft_, 0, kShownHoldFrames);
            io(r.skipTo_);
            ReplayPlayer::StateFields(io, *r.shown_);
        }
        if constexpr (Io::kReading) {
            io.Text(r.bestRun_, kStateRunBytes);
        } else {
            static const std::string kNone;
            io.Text(r.bestRun_.size() <= kStateRunBytes ? r.bestRun_ : kNone, kStateRunBytes);
        }
        if (r.shownFrom_ == ShownRun::OwnText) io.Text(r.shownText_, kStateRunBytes);
        RunRecorder::StateFields(io, r.recorder_, kStateRecordingBytes);
    }
    // After a state is read into load: the shown run made ready to take
    // over (its replay read again only when it is not the one shown now);
    // false when the state's shown run is not one this version can show.
    bool PrepareState(SessionRunsLoad& load) const;
    // Takes over what PrepareState readied; load keeps the old parts' room.
    void TakeState(SessionRunsLoad& load);
    // The text of the run shown, for a save state; empty when none is shown.
    const std::string& ShownText() const { return shownText_; }

private:
    bool Show(const std::string& text, bool demo, std::string* why);

    ScoreStore* inner_;
    BestRunStore* innerRuns_;
    uint64_t seed_;
    bool demoOnTitle_;
    RunRecorder recorder_;
    std::string bestRun_;
    int frame_ = 0;
    int32_t lastScene_ = 0;
    int idleFrames_ = 0;
    std::unique_ptr<ReplayPlayer> shown_;
    std::string shownText_;  // the text shown_ plays, for save states
    ShownRun shownFrom_ = ShownRun::None;
    bool demo_ = false;
    bool paused_ = false;
    bool fast_ = false;
    int holdLeft_ = 0;
    int skipTo_ = 0;
    bool holdBack_ = false;
    bool hallFirst_ = false;
    bool hallDue_ = false;
    std::string daily_;
};
