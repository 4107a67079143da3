// Replays: a run of the game written as text, a short header followed by
// key-script lines, so dorb-sim plays any replay. The recorder writes one as
// the session plays, the player runs one in a Game of its own (watching, the
// demo on the title), and the verifier checks the score a file claims.
//
//   # dorb-tumbo replay 1        the format's version
//   # game 1                     the play's version (kPlayVersion)
//   # seed 123456                the generator's seed at start-up
//   # frames 18000               frames stepped, 1 to frames
//   # score 1230                 the game's score after the last frame
//   # best-before 800            the best score kept when the run started
//   # start 640                  the frame the last game began at (0: none)
//   # daily 2027-01-04           only in a daily challenge's run: its day
//   1 -                          key-script lines, only where something changes
//   1 speed 80                   the game speed, written when it changes from 100
//   ...
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/events/key_script.h"
#include "state/game.h"
#include "state/hiscore.h"

constexpr int kReplayFormatVersion = 1;
// The play's version: changes whenever the same seed and keys would give
// another game (when the golden digests have to change), so a replay of
// other rules is refused rather than played wrong.
constexpr const char* kPlayVersion = "1";

// A replay is outside input (a file, a link): these bound what loading,
// watching and verifying one may cost.
constexpr size_t kMostReplayBytes = 2 * 1024 * 1024;
constexpr int kMostReplayFrames = 30 * 60 * 60 * 2;  // two hours of play
constexpr size_t kMostReplayLines = 200000;

struct ReplayHeader {
    std::string Play = kPlayVersion;
    uint64_t Seed = 1;
    int Frames = 0;
    int32_t Score = 0;
    int32_t BestBefore = 0;
    int Start = 0;
    std::string Daily;  // the daily challenge's day (YYYY-MM-DD); empty in any other run
};

struct Replay {
    ReplayHeader Header;
    std::vector<ScriptEvent> Events;  // frame order
};

struct ReplayLoad {
    enum Kind { Ok, Foreign, Damaged } kind = Damaged;
    std::string Why;  // one line, for Foreign and Damaged
};

// Reads a replay's text. Foreign: a replay of another format or play
// version; Damaged: anything else that is not a whole, bounded replay.
ReplayLoad LoadReplay(const std::string& text, Replay& out);

// The header's lines, line breaks included.
std::string FormatReplayHeader(const ReplayHeader& h);

// What the session writes as it plays: key lines only where the held keys
// change, and every restart, About opening and poke that changed the game.
// A frame costs one comparison of five flags when the keys stay the same.
class RunRecorder {
public:
    // daily: the day of a daily challenge's run (empty for any other run).
    void Begin(uint64_t seed, int32_t bestBefore, std::string daily = {});
    // The moves held in frame `frame`, before it is stepped.
    void Held(int frame, const Keys& held) {
        if (held == last_) return;
        last_ = held;
        HeldChanged(frame, held);
    }
    void Restart(int frame) { Line(frame, "restart"); }
    void About(int frame) { Line(frame, "about"); }
    // The game speed a frame is played at: a line only when it changes (a
    // run starts at 100), so a board can tell a game played slow. A save
    // state does not keep the last speed written: after a load the recorder
    // takes it as 100 again, so a slow frame is always written and a replay
    // never says its game was faster than it was.
    void Speed(int frame, int percent) {
        if (percent == speed_) return;
        speed_ = percent;
        Line(frame, "speed " + std::to_string(percent));
    }
    void Poke(int frame, const std::string& address, const std::string& value);
    void GameBegan(int frame) { start_ = frame; }
    // False once the run outgrew the caps or held a poke no script line can
    // write: no replay of it is kept.
    bool Intact() const { return intact_; }
    int32_t BestBefore() const { return bestBefore_; }
    const std::string& Daily() const { return daily_; }
    uint64_t Seed() const { return seed_; }
    // The frame the last game began at (0: none yet).
    int Start() const { return start_; }
    // The replay of frames 1..frames ending with the given score.
    std::string Text(int frames, int32_t score) const;

    // The fields a save state keeps (state/state_io.h); r: this class,
    // const or not. A text longer than mostText is not kept: the state holds
    // the run as no longer intact. The text comes last, where it grows.
    template <class Io, class R>
    static void StateFields(Io& io, R& r, size_t mostText) {
        const bool keep = r.body_.size() <= mostText;
        uint64_t lines = keep ? r.lines_ : 0;
        io(lines);
        ::StateFields(io, r.last_);
        bool intact = keep && r.intact_;
        io(intact);
        io(r.seed_);
        io(r.bestBefore_);
        io(r.start_);
        io.Text(r.daily_, 10);
        if constexpr (Io::kReading) {
            r.lines_ = static_cast<size_t>(lines);
            r.intact_ = intact;
            io.Text(r.body_, mostText);
        } else {
            static const std::string kNone;
            io.Text(keep ? r.body_ : kNone, mostText);
        }
    }

private:
    void HeldChanged(int frame, const Keys& held);
    void Line(int frame, const std::string& rest);

    std::string body_;
    size_t lines_ = 0;
    Keys last_;
    bool intact_ = true;
    uint64_t seed_ = 1;
    int32_t bestBefore_ = 0;
    int start_ = 0;
    std::string daily_;
    int speed_ = 100;
};

// Plays a replay in a Game of its own, sharing only the read-only sheets with
// any other game; its best score lives in memory and is never saved.
class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const Game& game() const { return *game_; }
    const ReplayHeader& Header() const { return replay_.Header; }
    int FramesPlayed() const { return frame_; }
    bool Done() const { return frame_ >= replay_.Header.Frames; }
    // The next frame: its lines (restarts, pokes, About openings), then the step.
    void Step();

    // How far a player has played, as a save state keeps it: the frames
    // played, the keys held, its best score and its game.
    struct Progress {
        int frame_ = 0;
        Keys held_;
        std::unique_ptr<MemoryScoreStore> store_ = std::make_unique<MemoryScoreStore>();
        std::unique_ptr<Game> game_;
    };
    // The fields a save state keeps (state/state_io.h); p: a player, or a
    // Progress to read into.
    template <class Io, class P>
    static void StateFields(Io& io, P& p) {
        io(p.frame_);
        ::StateFields(io, p.held_);
        io(p.store_->Best);
        ::StateFields(io, *p.game_);
    }
    // Whether this player's replay reaches the progress's frame.
    bool CanTake(const Progress& p) const { return p.frame_ >= 0 && p.frame_ <= replay_.Header.Frames; }
    // Brings the player to the progress read from a state; the progress is
    // left with the player's old game, whose room a next read reuses.
    void Take(Progress& p);

private:
    Replay replay_;
    std::unique_ptr<MemoryScoreStore> store_;
    std::unique_ptr<Game> game_;
    size_t cursor_ = 0;
    int frame_ = 0;
    Keys held_;
};

struct VerifyOutcome {
    enum Kind { Match, Mismatch, Foreign, Damaged } kind = Damaged;
    int32_t Score = 0;     // the score the replay gives
    int32_t Claimed = 0;   // the score its header names
    std::string Why;       // Foreign, Damaged
};

// Replays the text from start-up and compares the final score with the header.
VerifyOutcome VerifyReplay(const std::string& text);
// The verdict as one line, e.g. "score 1230, as the replay says".
std::string VerifyLine(const VerifyOutcome& v);
