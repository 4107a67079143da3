// The ticket's checks, then the game's ranked rules; each refusal names its
// reason in words a player understands.
#include "verdict.h"

namespace {

Verdict Refuse(std::string why) {
    Verdict v;
    v.kind = Verdict::Refused;
    v.Reason = std::move(why);
    return v;
}

}  // namespace

Verdict JudgeRun(const RunFacts& run, const std::function<bool()>& goOn) {
    Replay replay;
    // An empty string means the replay loaded; this comes first because the checks below read the
    // header it fills.
    if (std::string why = LoadRankedReplay(run.Replay, replay); !why.empty()) return Refuse(std::move(why));
    const ReplayHeader& header = replay.Header;
    if (run.SubmittedMs - run.IssuedMs > kTicketLifeMs) return Refuse("the ticket is older than a day");
    if (header.Seed != run.TicketSeed) return Refuse("the replay's seed is not the ticket's");
    if (std::string why = RankedLinesRefusal(replay); !why.empty()) return Refuse(std::move(why));
    // The 64-bit cast keeps the product from overflowing. For 9000 frames, 297000 - 3000 = 294000
    // ms must have passed since the ticket; exactly that much is enough.
    if (static_cast<int64_t>(header.Frames) * kFrameMs - kSubmitSlackMs > run.SubmittedMs - run.IssuedMs)
        return Refuse("sent sooner after its ticket than its " + std::to_string(header.Frames) +
                      " frames take to play");
    // header refers into replay, so nothing may read it after this move.
    return JudgeRankedPlay(std::move(replay), goOn);
}
