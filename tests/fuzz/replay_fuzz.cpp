// Fuzz target: any bytes as a replay (a file, a shared link). Loading never
// crashes and stays within the caps; what loads plays its first frames, every
// line kind applied to a game of its own, and verifying it agrees with playing it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/runs/replay.h"

namespace {
// Frames played of each loaded input: enough for every line kind near the
// start, few enough that a fuzzing run stays fast.
constexpr int kFramesPlayed = 120;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    const ReplayLoad load = LoadReplay(text, replay);
    if (load.kind != ReplayLoad::Ok) {
        if (load.Why.empty() || load.Why.find('\n') != std::string::npos) std::abort();  // one line, always
        return 0;
    }
    if (size > kMostReplayBytes || replay.Header.Frames > kMostReplayFrames || replay.Header.Start > replay.Header.Frames)
        std::abort();
    for (const ScriptEvent& e : replay.Events)
        if (e.frame < 1 || e.frame > replay.Header.Frames + 1) std::abort();
    const int frames = replay.Header.Frames;
    ReplayPlayer player(std::move(replay));
    for (int i = 0; i < kFramesPlayed && !player.Done(); ++i) player.Step();
    if (frames <= kFramesPlayed) {
        if (!player.Done()) std::abort();
        const VerifyOutcome v = VerifyReplay(text);
        if (v.Score != player.game().Score) std::abort();
        if ((v.kind == VerifyOutcome::Match) != (v.Score == v.Claimed)) std::abort();
    }
    return 0;
}
