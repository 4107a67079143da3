// dorb-board-bench-verify: the core time of verifying replays: each file
// played through from start-up to its last frame (what every verdict costs
// at most) and judged by the verdict's own code (which stops at the first
// refusal), best of five rounds, in milliseconds and per 18000 frames (ten
// minutes of play).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host/runs/replay.h"
#include "verdict.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dorb-board-bench-verify REPLAY...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Replay replay;
        if (LoadReplay(text, replay).kind != ReplayLoad::Ok) {
            std::fprintf(stderr, "%s: not a replay\n", argv[i]);
            return 2;
        }
        // The ticket's facts as an honest submission has them.
        const RunFacts facts{text, replay.Header.Seed, 0, 1000LL * 60 * 60 * 3};
        double played = 1e9, judged = 1e9;
        Verdict v;
        for (int round = 0; round < 5; ++round) {
            auto t0 = std::chrono::steady_clock::now();
            (void)VerifyReplay(text);
            auto t1 = std::chrono::steady_clock::now();
            v = JudgeRun(facts, [] { return true; });
            auto t2 = std::chrono::steady_clock::now();
            played = std::min(played, std::chrono::duration<double, std::milli>(t1 - t0).count());
            judged = std::min(judged, std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
        const int frames = replay.Header.Frames;
        std::printf("%s: %d frames played through in %.1f ms (%.1f ms per 18000 frames); verdict in %.1f ms: %s\n",
                    argv[i], frames, played, played * 18000.0 / frames, judged,
                    v.kind == Verdict::Accepted ? ("accepted, score " + std::to_string(v.Score)).c_str()
                                                : ("refused: " + v.Reason).c_str());
    }
    return 0;
}
