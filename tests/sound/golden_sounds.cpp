// Listens to the golden runs' sound: reads the sound events of each frame
// (as golden_sounds.sh takes them from dorb-sim's traces), plays them through
// the synthesizer and checks that every event is heard in the frame it is
// raised, and that the mix stays centred on zero.
//
// Heard means: the frame's samples with the event differ audibly from the
// same frame played without it (the synthesizer is copied before the frame,
// so both start from the same state). An effect repeated while its first
// sound still goes on within its gap, and a jingle that waits for the one
// playing, count apart and are not faults.
//
//   dorb-sound-golden EVENTS...   each file: "FRAMES" on its first line, then
//                                 "FRAME Name Name..." for frames with events
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sound/synth.h"

namespace {

constexpr double kHeardRms = 150;   // a difference this loud over the frame is heard
constexpr double kMaxDcShare = 0.005;  // of full scale

GameEvent EventNamed(const std::string& name) {
    for (int i = 1; i < kGameEventCount; ++i)
        if (name == GameEventName(static_cast<GameEvent>(i))) return static_cast<GameEvent>(i);
    return GameEvent::None;
}

double DifferenceRms(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += double(a[i] - b[i]) * double(a[i] - b[i]);
    return std::sqrt(sum / double(a.size()));
}

// Why an event of the frame may rightly make no difference in it.
bool GoesOnOrWaits(const Synth& before, const Synth& after, GameEvent e) {
    const Sound& sound = GetSoundBank().Sounds[static_cast<size_t>(e)];
    if (sound.Kind != SoundKind::Effect) {
        for (GameEvent w : after.Waiting)
            if (w == e) return true;
        return before.Tune == e;
    }
    for (const Channel& c : before.Channels)
        if (c.EffectEvent == e && c.EffectAge < sound.RetriggerGapSamples) return true;
    return false;
}

struct Tally {
    long raised = 0, heard = 0, goesOn = 0, unheard = 0;
    std::vector<int> unheardFrames;
};

bool CheckRun(const std::string& path, std::map<std::string, Tally>& tallies, double& worstDc) {
    std::ifstream in(path);
    int frames = 0;
    if (!(in >> frames) || frames <= 0) {
        std::fprintf(stderr, "%s: no frame count\n", path.c_str());
        return false;
    }
    std::map<int, FrameEvents> byFrame;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int frame = 0;
        words >> frame;
        std::string name;
        while (words >> name) byFrame[frame].Add(EventNamed(name));
    }
    auto s = std::make_unique<Synth>();
    auto copy = std::make_unique<Synth>();
    auto without = std::make_unique<Synth>();
    std::vector<int16_t> out(kSamplesPerFrame), alt(kSamplesPerFrame);
    double sum = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        const auto it = byFrame.find(frame);
        if (it == byFrame.end()) {
            RenderFrameSound(*s, FrameEvents{}, out.data());
        } else {
            const FrameEvents& events = it->second;
            *copy = *s;
            StartSounds(*s, events);
            const Synth started = *s;
            RenderSound(*s, out.data(), kSamplesPerFrame);
            for (int k = 0; k < events.Count; ++k) {
                const GameEvent e = events.Items[size_t(k)];
                bool repeat = false;
                for (int j = 0; j < k; ++j) repeat = repeat || events.Items[size_t(j)] == e;
                if (repeat) continue;
                FrameEvents others;
                for (int j = 0; j < events.Count; ++j)
                    if (events.Items[size_t(j)] != e) others.Add(events.Items[size_t(j)]);
                *without = *copy;
                RenderFrameSound(*without, others, alt.data());
                Tally& t = tallies[GameEventName(e)];
                t.raised += 1;
                if (DifferenceRms(out, alt) >= kHeardRms) {
                    t.heard += 1;
                } else if (GoesOnOrWaits(*copy, started, e)) {
                    t.goesOn += 1;
                } else {
                    t.unheard += 1;
                    if (t.unheardFrames.size() < 5) t.unheardFrames.push_back(frame);
                    if (std::getenv("DORB_SOUND_WHY")) {
                        std::printf("  %s frame %d unheard (%.0f); frame:", GameEventName(e), frame, DifferenceRms(out, alt));
                        for (GameEvent x : events) std::printf(" %s", GameEventName(x));
                        std::printf("; voices:");
                        for (const Channel& c : copy->Channels)
                            std::printf(" %s/%d/%u", c.Effect.Tones ? GameEventName(c.EffectEvent) : "-", int(c.EffectPriority), c.EffectAge);
                        std::printf("\n");
                    }
                }
            }
        }
        for (int16_t x : out) sum += x;
    }
    const double dc = sum / (double(frames) * kSamplesPerFrame) / 32768.0;
    std::printf("%s: %d frames, DC %+.3f%% of full scale\n", path.c_str(), frames, 100 * dc);
    worstDc = std::max(worstDc, std::abs(dc));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, Tally> tallies;
    double worstDc = 0;
    for (int i = 1; i < argc; ++i)
        if (!CheckRun(argv[i], tallies, worstDc)) return 2;
    bool ok = worstDc < kMaxDcShare;
    std::printf("largest DC %.3f%% of full scale (limit %.1f%%)\n", 100 * worstDc, 100 * kMaxDcShare);
    std::printf("%-18s %8s %8s %8s %8s\n", "event", "raised", "heard", "goes on", "unheard");
    for (const auto& [name, t] : tallies) {
        std::printf("%-18s %8ld %8ld %8ld %8ld", name.c_str(), t.raised, t.heard, t.goesOn, t.unheard);
        for (int f : t.unheardFrames) std::printf(" %d", f);
        std::printf("\n");
        ok = ok && t.unheard == 0;
    }
    std::printf(ok ? "every event heard\n" : "FAIL\n");
    return ok ? 0 : 1;
}
