// Replays: the header, the bounded loader, the recorder, the player in a game
// of its own and the verifier.
#include "host/runs/replay.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "game/frame.h"
#include "host/events/script_input.h"
#include "host/runs/daily.h"
#include "host/screens/credits.h"
#include "state/cheats.h"

namespace {

constexpr const char* kFirstLinePrefix = "# dorb-tumbo replay ";

// Reads "# NAME VALUE" with VALUE a decimal number in [0, most].
bool HeaderNumber(const std::string& line, const std::string& name, uint64_t most, uint64_t& out) {
    const std::string prefix = "# " + name + " ";
    if (line.compare(0, prefix.size(), prefix) != 0) return false;
    const char* first = line.data() + prefix.size();
    const char* last = line.data() + line.size();
    if (first == last || last - first > 20) return false;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && out <= most;
}

ReplayLoad Refuse(ReplayLoad::Kind kind, std::string why) {
    ReplayLoad r;
    r.kind = kind;
    r.Why = std::move(why);
    return r;
}

void AppendNumber(std::string& s, uint64_t v) {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    s.append(buf, end);
}

}  // namespace

ReplayLoad LoadReplay(const std::string& text, Replay& out) {
    using R = ReplayLoad;
    if (text.size() > kMostReplayBytes)
        return Refuse(R::Damaged, "larger than " + std::to_string(kMostReplayBytes / 1024) + " KiB");
    if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) > kMostReplayLines)
        return Refuse(R::Damaged, "more than " + std::to_string(kMostReplayLines) + " lines");
    // The header: seven lines in a fixed order.
    std::vector<std::string> lines;
    size_t pos = 0;
    while (lines.size() < 7 && pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    if (lines.empty() || lines[0].compare(0, std::strlen(kFirstLinePrefix), kFirstLinePrefix) != 0)
        return Refuse(R::Damaged, "not a replay");
    uint64_t format = 0;
    if (!HeaderNumber(lines[0], "dorb-tumbo replay", 1000000, format)) return Refuse(R::Damaged, "damaged header");
    if (format != static_cast<uint64_t>(kReplayFormatVersion))
        return Refuse(R::Foreign, "replay format " + std::to_string(format) + ", this game reads format " +
                                      std::to_string(kReplayFormatVersion));
    if (lines.size() < 2) return Refuse(R::Damaged, "the header is cut short");
    const std::string playPrefix = "# game ";
    if (lines[1].compare(0, playPrefix.size(), playPrefix) != 0) return Refuse(R::Damaged, "damaged header");
    const std::string play = lines[1].substr(playPrefix.size());
    if (play != kPlayVersion) {
        const std::string shown = play.size() > 20 ? play.substr(0, 20) + "..." : play;
        bool printable = true;
        for (unsigned char c : shown) printable = printable && c >= ' ' && c < 127;
        return Refuse(R::Foreign, "a replay of game version " + (printable ? "'" + shown + "'" : std::string("(unreadable)")) +
                                      ", this is version " + kPlayVersion);
    }
    if (lines.size() < 7) return Refuse(R::Damaged, "the header is cut short");
    uint64_t seed = 0, frames = 0, score = 0, best = 0, start = 0;
    if (!HeaderNumber(lines[2], "seed", UINT64_MAX, seed) ||
        !HeaderNumber(lines[3], "frames", kMostReplayFrames, frames) ||
        !HeaderNumber(lines[4], "score", INT32_MAX, score) || !HeaderNumber(lines[5], "best-before", INT32_MAX, best) ||
        !HeaderNumber(lines[6], "start", frames, start))
        return Refuse(R::Damaged, "damaged header (or more than " + std::to_string(kMostReplayFrames) + " frames)");
    // An eighth header line names a daily challenge's day; older replays
    // have none and play as before.
    std::string daily;
    const std::string dailyPrefix = "# daily ";
    if (pos < text.size() && text.compare(pos, dailyPrefix.size(), dailyPrefix) == 0) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos + dailyPrefix.size(), end - pos - dailyPrefix.size());
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!ParseDay(line)) return Refuse(R::Damaged, "damaged header (the daily challenge's day)");
        daily = line;
    }
    std::string error;
    auto events = ParseScript(text, error);
    if (!events) return Refuse(R::Damaged, error);
    // A line past the end would never play: a sign of a damaged file.
    for (const ScriptEvent& e : *events) {
        if (e.frame > static_cast<int>(frames) + 1) return Refuse(R::Damaged, "a line past the last frame");
        // Key, menu and tap lines steer the session's screens (a pause
        // among them stops frames): a recorded game never holds them.
        if (e.kind == ScriptEvent::Key || e.kind == ScriptEvent::Menu || e.kind == ScriptEvent::Tap ||
            e.kind == ScriptEvent::Pad)
            return Refuse(R::Damaged, "a line that steers the screens, not the game");
    }
    out.Header.Play = play;
    out.Header.Seed = seed;
    out.Header.Frames = static_cast<int>(frames);
    out.Header.Score = static_cast<int32_t>(score);
    out.Header.BestBefore = static_cast<int32_t>(best);
    out.Header.Start = static_cast<int>(start);
    out.Header.Daily = daily;
    out.Events = std::move(*events);
    return {ReplayLoad::Ok, {}};
}

std::string FormatReplayHeader(const ReplayHeader& h) {
    std::string s = kFirstLinePrefix;
    AppendNumber(s, kReplayFormatVersion);
    s += "\n# game ";
    s += h.Play;
    s += "\n# seed ";
    AppendNumber(s, h.Seed);
    s += "\n# frames ";
    AppendNumber(s, static_cast<uint64_t>(h.Frames));
    s += "\n# score ";
    AppendNumber(s, static_cast<uint64_t>(h.Score));
    s += "\n# best-before ";
    AppendNumber(s, static_cast<uint64_t>(h.BestBefore));
    s += "\n# start ";
    AppendNumber(s, static_cast<uint64_t>(h.Start));
    s += '\n';
    if (!h.Daily.empty()) s += "# daily " + h.Daily + "\n";
    return s;
}

// ---- recorder ----------------------------------------------------------------

void RunRecorder::Begin(uint64_t seed, int32_t bestBefore, std::string daily) {
    body_.clear();
    body_.reserve(4096);
    lines_ = 0;
    last_ = Keys{};
    intact_ = true;
    seed_ = seed;
    bestBefore_ = bestBefore;
    start_ = 0;
    daily_ = std::move(daily);
    speed_ = 100;
}

void RunRecorder::HeldChanged(int frame, const Keys& held) { Line(frame, KeysWord(held)); }

void RunRecorder::Poke(int frame, const std::string& address, const std::string& value) {
    if (!ScriptWordWritable(address) || !ScriptWordWritable(value)) {
        intact_ = false;
        return;
    }
    Line(frame, "poke " + ScriptWord(address) + " " + ScriptWord(value));
}

void RunRecorder::Line(int frame, const std::string& rest) {
    if (!intact_) return;
    // Room is left for the header within the loader's caps.
    if (frame > kMostReplayFrames || body_.size() + rest.size() + 16 > kMostReplayBytes - 512 ||
        lines_ + 8 >= kMostReplayLines) {
        intact_ = false;
        body_.clear();
        body_.shrink_to_fit();
        return;
    }
    ++lines_;
    AppendNumber(body_, static_cast<uint64_t>(frame));
    body_ += ' ';
    body_ += rest;
    body_ += '\n';
}

std::string RunRecorder::Text(int frames, int32_t score) const {
    ReplayHeader h;
    h.Seed = seed_;
    h.Frames = frames;
    h.Score = score;
    h.BestBefore = bestBefore_;
    h.Start = std::min(start_, frames);
    // Named a daily challenge's only while it is that day's run (a save state
    // of another run may have been loaded into it).
    const std::optional<CivilDay> day = ParseDay(daily_);
    if (day && DailySeed(*day) == seed_) h.Daily = daily_;
    return FormatReplayHeader(h) + body_;
}

// ---- player ------------------------------------------------------------------

ReplayPlayer::ReplayPlayer(Replay replay)
    : replay_(std::move(replay)),
      store_(std::make_unique<MemoryScoreStore>(replay_.Header.BestBefore)),
      game_(std::make_unique<Game>()) {
    // What the session does at start-up: the best score, the sheets, the
    // generator, then the title.
    CreateGame(*game_, replay_.Header.Seed, store_.get());
    RestartGame(*game_);
    // Its screen is the game's from the start: a run shown while the game is
    // paused stands on it until its first step, and a save state makes it
    // again from the game alone.
    DrawFrame(*game_);
}

void ReplayPlayer::Take(Progress& p) {
    frame_ = p.frame_;
    held_ = p.held_;
    store_->Best = p.store_->Best;
    // The games trade places: each keeps the picture of its own wall tiles.
    std::swap(game_, p.game_);
    game_->HiScoreStore = store_.get();
    p.game_->HiScoreStore = p.store_.get();
    // The lines of the frames played are behind the player.
    const std::vector<ScriptEvent>& events = replay_.Events;
    cursor_ = static_cast<size_t>(
        std::partition_point(events.begin(), events.end(), [&](const ScriptEvent& e) { return e.frame <= frame_; }) -
        events.begin());
}

void ReplayPlayer::Step() {
    if (Done()) return;
    ++frame_;
    const std::vector<ScriptEvent>& events = replay_.Events;
    for (; cursor_ < events.size() && events[cursor_].frame <= frame_; ++cursor_) {
        const ScriptEvent& e = events[cursor_];
        if (e.frame != frame_) continue;
        // Each line does to this game what its events do to the live one; a
        // speed line changes the frame period, never the play, and a
        // recorded run holds no other lines (the loader refuses them).
        for (const InputEvent& in : InputOfScriptLine(e)) {
            if (in.What == InputEvent::ScriptMoves) held_ = in.Moves;
            else if (in.What == InputEvent::Poke) ApplyPoke(*game_, in.Address, in.Value);
            else if (in.What == InputEvent::MenuChosen && in.Action == MenuAction::Restart) RestartGame(*game_);
            else if (in.What == InputEvent::MenuChosen && in.Action == MenuAction::About) DrawFirstCredit(*game_);
        }
    }
    StepFrame(*game_, held_);
}

VerifyOutcome VerifyReplay(const std::string& text) {
    VerifyOutcome v;
    Replay replay;
    const ReplayLoad load = LoadReplay(text, replay);
    if (load.kind != ReplayLoad::Ok) {
        v.kind = load.kind == ReplayLoad::Foreign ? VerifyOutcome::Foreign : VerifyOutcome::Damaged;
        v.Why = load.Why;
        return v;
    }
    v.Claimed = replay.Header.Score;
    ReplayPlayer player(std::move(replay));
    while (!player.Done()) player.Step();
    v.Score = player.game().Score;
    v.kind = v.Score == v.Claimed ? VerifyOutcome::Match : VerifyOutcome::Mismatch;
    return v;
}

std::string VerifyLine(const VerifyOutcome& v) {
    switch (v.kind) {
        case VerifyOutcome::Match: return "score " + std::to_string(v.Score) + ", as the replay says";
        case VerifyOutcome::Mismatch:
            return "score " + std::to_string(v.Score) + ", but the replay says " + std::to_string(v.Claimed);
        case VerifyOutcome::Foreign: return "refused: " + v.Why;
        case VerifyOutcome::Damaged: return "damaged replay: " + v.Why;
    }
    return {};
}
