// The ranked replay's rules: its lines, then its play.
#include "host/runs/ranked_rules.h"

namespace {

// Score stays 0 in a refusal; frames stays 0 when the run is turned down before any of it was
// played.
RankedVerdict Refuse(std::string why, int64_t frames = 0) {
    RankedVerdict v;
    v.kind = RankedVerdict::Refused;
    v.Reason = std::move(why);
    v.Frames = frames;
    return v;
}

}  // namespace

std::string LoadRankedReplay(const std::string& text, Replay& out) {
    const ReplayLoad load = LoadReplay(text, out);
    // Foreign is tested first, or the check for anything but Ok would call such a replay damaged.
    // On either refusal out is untouched, as LoadReplay fills it only on success.
    if (load.kind == ReplayLoad::Foreign) return "another version of the game: " + load.Why;
    if (load.kind != ReplayLoad::Ok) return "damaged replay: " + load.Why;
    return {};
}

std::string RankedLinesRefusal(const Replay& replay) {
    for (const ScriptEvent& e : replay.Events) {
        if (e.kind == ScriptEvent::Restart) return "a restart: a ranked run holds one game";
        if (e.kind == ScriptEvent::Poke) return "a cheat entry";
        // Exactly 100 passes and 99 is refused; faster play is allowed.
        if (e.kind == ScriptEvent::Speed && e.percent < 100) return "played below 100% speed";
    }
    return {};
}

// Does not look at the lines itself, so a caller runs RankedLinesRefusal first, as
// JudgeRankedReplay does.
RankedVerdict JudgeRankedPlay(Replay replay, const std::function<bool()>& goOn) {
    // Copied before the move below, after which replay can no longer be read.
    const ReplayHeader header = replay.Header;
    ReplayPlayer player(std::move(replay));
    int begun = 0, firstFrame = 0;
    bool over = false;
    int32_t scene = player.game().Scene;
    while (!player.Done()) {
        player.Step();
        const int32_t now = player.game().Scene;
        // A game counts when a step leaves the title. Going back there and starting again makes
        // begun 2, which refuses at once without playing the rest.
        if (scene == kSceneTitle && now != kSceneTitle) {
            if (++begun > 1) return Refuse("more than one game", player.FramesPlayed());
            firstFrame = player.FramesPlayed();
        }
        if (now == kSceneGameOver) over = true;
        scene = now;
        // Asked after frames 1024, 2048 and so on, so a shorter run is never stopped.
        if (goOn && (player.FramesPlayed() & 1023) == 0 && !goOn()) {
            RankedVerdict v;
            v.kind = RankedVerdict::Stopped;
            v.Frames = player.FramesPlayed();
            return v;
        }
    }
    const int64_t frames = player.FramesPlayed();
    if (begun == 0) return Refuse("no game was played", frames);
    if (!over) return Refuse("the game is not over at the replay's last frame", frames);
    if (player.game().CheatMode != 0) return Refuse("a cheat entry", frames);
    // If the 120th step leaves the title, firstFrame is 120 and the header must say 120.
    if (header.Start != firstFrame)
        return Refuse("the header says the game began at frame " + std::to_string(header.Start) + ", it began at " +
                          std::to_string(firstFrame),
                      frames);
    if (header.Score != player.game().Score)
        return Refuse("the header says score " + std::to_string(header.Score) + ", the game gives " +
                          std::to_string(player.game().Score),
                      frames);
    RankedVerdict v;
    v.kind = RankedVerdict::Accepted;
    v.Score = player.game().Score;
    v.Frames = frames;
    return v;
}

RankedVerdict JudgeRankedReplay(const std::string& text, const std::function<bool()>& goOn) {
    Replay replay;
    // Loading comes first because the later checks read the replay it fills; playing, the slowest,
    // comes last.
    if (std::string why = LoadRankedReplay(text, replay); !why.empty()) return Refuse(std::move(why));
    if (std::string why = RankedLinesRefusal(replay); !why.empty()) return Refuse(std::move(why));
    return JudgeRankedPlay(std::move(replay), goOn);
}

std::string RankedVerdictLine(const RankedVerdict& v) {
    switch (v.kind) {
        case RankedVerdict::Accepted:
            return "accepted: score " + std::to_string(v.Score) + " in " + std::to_string(v.Frames) + " frames";
        case RankedVerdict::Refused: return "refused: " + v.Reason;
        case RankedVerdict::Stopped: return "stopped after " + std::to_string(v.Frames) + " frames";
    }
    // Reached only by a kind outside the enum.
    return {};
}
