// Plays one sound of the game through the synthesizer on its own, from its
// start, for a number of seconds, and writes it as a WAV: a looping tune goes
// round as often as the time asks, an effect or jingle ends in silence. For
// measuring a tune over minutes (its loudness, how its turns differ), which
// play never holds still long enough to give.
//
//   dorb-sound-render EVENT SECONDS OUT.wav    EVENT as the trace names it
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../tools/sim/wav_writer.h"
#include "sound/synth.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: dorb-sound-render EVENT SECONDS OUT.wav\n");
        return 2;
    }
    GameEvent event = GameEvent::None;
    for (int i = 1; i < kGameEventCount; ++i)
        if (std::string(argv[1]) == GameEventName(static_cast<GameEvent>(i))) event = static_cast<GameEvent>(i);
    const double seconds = std::atof(argv[2]);
    if (event == GameEvent::None || !(seconds > 0 && seconds <= 3600)) {
        std::fprintf(stderr, "dorb-sound-render: no event '%s' or a time outside 0..3600 s\n", argv[1]);
        return 2;
    }
    auto synth = std::make_unique<Synth>();
    StartSound(*synth, event);
    WavWriter wav;
    if (!wav.Open(argv[3], kSampleRate)) {
        std::fprintf(stderr, "dorb-sound-render: cannot write %s\n", argv[3]);
        return 1;
    }
    std::vector<int16_t> block(kSamplesPerFrame);
    for (long left = long(seconds * kSampleRate); left > 0; left -= kSamplesPerFrame) {
        const int n = int(std::min<long>(left, kSamplesPerFrame));
        RenderSound(*synth, block.data(), n);
        if (!wav.Write(block.data(), n)) return 1;
    }
    return wav.Finish() ? 0 : 1;
}
