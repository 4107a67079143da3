// Each refusal names its reason in words a player understands.
#include "verdict.h"

#include "host/runs/replay.h"

namespace {

Verdict Refuse(std::string why, int64_t frames = 0) {
    Verdict v;
    v.kind = Verdict::Refused;
    v.Reason = std::move(why);
    v.Frames = frames;
    return v;
}

}  // namespace

Verdict JudgeRun(const RunFacts& run, const std::function<bool()>& goOn) {
    Replay replay;
    const ReplayLoad load = LoadReplay(run.Replay, replay);
    if (load.kind == ReplayLoad::Foreign) return Refuse("another version of the game: " + load.Why);
    if (load.kind != ReplayLoad::Ok) return Refuse("damaged replay: " + load.Why);
    const ReplayHeader header = replay.Header;
    if (run.SubmittedMs - run.IssuedMs > kTicketLifeMs) return Refuse("the ticket is older than a day");
    if (header.Seed != run.TicketSeed) return Refuse("the replay's seed is not the ticket's");
    for (const ScriptEvent& e : replay.Events) {
        if (e.kind == ScriptEvent::Restart) return Refuse("a restart: a ranked run holds one game");
        if (e.kind == ScriptEvent::Poke) return Refuse("a cheat entry");
        if (e.kind == ScriptEvent::Speed && e.percent < 100) return Refuse("played below 100% speed");
    }
    if (static_cast<int64_t>(header.Frames) * kFrameMs - kSubmitSlackMs > run.SubmittedMs - run.IssuedMs)
        return Refuse("sent sooner after its ticket than its " + std::to_string(header.Frames) +
                      " frames take to play");

    ReplayPlayer player(std::move(replay));
    int begun = 0, firstFrame = 0;
    bool over = false;
    int32_t scene = player.game().Scene;
    while (!player.Done()) {
        player.Step();
        const int32_t now = player.game().Scene;
        if (scene == kSceneTitle && now != kSceneTitle) {
            if (++begun > 1) return Refuse("more than one game", player.FramesPlayed());
            firstFrame = player.FramesPlayed();
        }
        if (now == kSceneGameOver) over = true;
        scene = now;
        if ((player.FramesPlayed() & 1023) == 0 && !goOn()) {
            Verdict v;
            v.kind = Verdict::Stopped;
            v.Frames = player.FramesPlayed();
            return v;
        }
    }
    const int64_t frames = player.FramesPlayed();
    if (begun == 0) return Refuse("no game was played", frames);
    if (!over) return Refuse("the game is not over at the replay's last frame", frames);
    if (player.game().CheatMode != 0) return Refuse("a cheat entry", frames);
    if (header.Start != firstFrame)
        return Refuse("the header says the game began at frame " + std::to_string(header.Start) + ", it began at " +
                          std::to_string(firstFrame),
                      frames);
    if (header.Score != player.game().Score)
        return Refuse("the header says score " + std::to_string(header.Score) + ", the game gives " +
                          std::to_string(player.game().Score),
                      frames);
    Verdict v;
    v.kind = Verdict::Accepted;
    v.Score = player.game().Score;
    v.Frames = frames;
    return v;
}
