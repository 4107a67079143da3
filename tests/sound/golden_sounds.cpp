// Listens to the golden runs' sound: reads the sound events of each frame
// (as golden_sounds.sh takes them from dorb-sim's traces), plays them through
// the synthesizer and checks that every event is heard in the frame it is
// raised, that the mix stays centred on zero, that no take-over clicks and
// that no effect touches the music; it counts where the hotel's tune comes
// in (by section).
//
// Heard means: the frame's samples with the event differ audibly from the
// same frame played without it (the synthesizer is copied before the frame,
// so both start from the same state). A held effect repeated within its gap,
// a tune that goes on or waits for the one playing, count apart and are not
// faults.
//
// No click: in every frame where a sound is taken off a voice or a tune is
// cut (a game start, play leaving the hotel), the largest step from one
// sample to the next is no larger than the largest steps of the sounds
// sounding then, each played alone, added up: a step of the mix beyond that
// is one no sound makes. Music untouched: the music bus of every frame is
// the same sample for sample with the frame's effects and without them.
//
//   dorb-sound-golden EVENTS...   each file: "FRAMES" on its first line, then
//                                 "FRAME Name Name..." for frames with events
#include <algorithm>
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
        // A tune that goes on, or the hotel's cue while music in play is off.
        return before.Tune == e || after.Tune == e || (e == GameEvent::HotelShown && !after.MusicInPlay);
    }
    if (sound.Repeat != SoundRepeat::Hold) return false;
    for (const Channel& c : before.Channels)
        if (c.EffectEvent == e && c.Effect.Tones != nullptr && c.EffectAge < sound.RetriggerGapSamples) return true;
    return false;
}

struct Tally {
    long raised = 0, heard = 0, goesOn = 0, unheard = 0;
    std::vector<int> unheardFrames;
};

int LargestStep(const int16_t* x, size_t n, int16_t before) {
    int step = 0;
    for (size_t i = 0; i < n; ++i) {
        step = std::max(step, std::abs(int(x[i]) - int(before)));
        before = x[i];
    }
    return step;
}

// The largest step of each sound played alone: an effect or jingle to its
// end, a looping tune through one loop.
const std::vector<int>& OwnSteps() {
    static const std::vector<int> steps = [] {
        std::vector<int> v(kGameEventCount, 0);
        for (int i = 1; i < kGameEventCount; ++i) {
            const Sound& sound = GetSoundBank().Sounds[size_t(i)];
            auto s = std::make_unique<Synth>();
            StartSound(*s, static_cast<GameEvent>(i));
            std::vector<int16_t> out(sound.LengthSamples + kSamplesPerFrame);
            RenderSound(*s, out.data(), int(out.size()));
            v[size_t(i)] = LargestStep(out.data(), out.size(), 0);
        }
        return v;
    }();
    return steps;
}

// What sounds in a synthesizer: the tune and every voice's effect.
void AddSounding(const Synth& s, std::vector<GameEvent>& list) {
    if (s.Tune != GameEvent::None) list.push_back(s.Tune);
    for (const Channel& c : s.Channels)
        if (c.Effect.Tones != nullptr) list.push_back(c.EffectEvent);
}

// A take-over in this frame: an effect heard before is replaced, or a
// looping tune begins to fade.
bool TakesOver(const Synth& before, const Synth& started, std::vector<GameEvent>& cut) {
    bool any = false;
    for (size_t v = 0; v < kVoiceCount; ++v) {
        const Channel& a = before.Channels[v];
        const Channel& b = started.Channels[v];
        if (a.Effect.Tones != nullptr && a.EffectAge > 0 && b.EffectAge == 0) {
            cut.push_back(a.EffectEvent);
            any = true;
        }
    }
    if (before.TuneFadeLeft == 0 && started.TuneFadeLeft > 0) {
        cut.push_back(before.Tune);
        any = true;
    }
    return any;
}

struct Clicks {
    long takeOvers = 0, tuneCuts = 0, over = 0;
    double worstShare = 0;  // largest step over its bound
    std::vector<int> overFrames;
    long musicFrames = 0, musicTouched = 0;
    std::vector<long> hotelComings;  // the hotel's tune coming in, by the section it starts at
};

bool CheckRun(const std::string& path, std::map<std::string, Tally>& tallies, double& worstDc, Clicks& clicks) {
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
    std::vector<int32_t> music(kSamplesPerFrame), musicAlone(kSamplesPerFrame);
    int16_t last = 0;
    double sum = 0;
    clicks.hotelComings.resize(GetSoundBank().Sounds[size_t(GameEvent::HotelShown)].Sections.size());
    for (int frame = 1; frame <= frames; ++frame) {
        const bool hotelBefore = s->Tune == GameEvent::HotelShown && s->TuneFadeLeft == 0;
        const auto it = byFrame.find(frame);
        if (it == byFrame.end()) {
            RenderFrameSound(*s, FrameEvents{}, out.data());
        } else {
            const FrameEvents& events = it->second;
            *copy = *s;
            StartSounds(*s, events);
            const Synth started = *s;
            RenderSound(*s, out.data(), kSamplesPerFrame, BusTaps{music.data(), nullptr});
            // The click check.
            std::vector<GameEvent> cut;
            if (TakesOver(*copy, started, cut)) {
                const bool tune = copy->TuneFadeLeft == 0 && started.TuneFadeLeft > 0;
                (tune ? clicks.tuneCuts : clicks.takeOvers) += 1;
                // The sounds taken off (fading out) and every sound playing
                // after the start: a repeat counts twice, once fading.
                std::vector<GameEvent> sounding = cut;
                AddSounding(started, sounding);
                long bound = 0;
                for (GameEvent x : sounding) bound += OwnSteps()[size_t(x)];
                const int step = LargestStep(out.data(), out.size(), last);
                clicks.worstShare = std::max(clicks.worstShare, double(step) / double(std::max(bound, 1L)));
                if (step > bound) {
                    if (std::getenv("DORB_SOUND_WHY")) {
                        std::printf("  frame %d step %d over %ld; frame:", frame, step, bound);
                        for (GameEvent x : events) std::printf(" %s", GameEventName(x));
                        std::printf("; sounding:");
                        for (GameEvent x : sounding) std::printf(" %s/%d", GameEventName(x), OwnSteps()[size_t(x)]);
                        std::printf("\n");
                    }
                    clicks.over += 1;
                    if (clicks.overFrames.size() < 5) clicks.overFrames.push_back(frame);
                }
            }
            // The music with the frame's effects left out, but for those
            // whose rule ends a looping tune (any event but a cheat ends the
            // title's, leaving the hotel ends the hotel's): none touches it.
            FrameEvents kept;
            bool leftOut = false;
            for (GameEvent e : events) {
                auto alone = std::make_unique<Synth>(*copy);
                StartSound(*alone, e);
                const bool rule = alone->Tune != copy->Tune || alone->TuneFadeLeft != copy->TuneFadeLeft ||
                                  alone->Waiting != copy->Waiting || alone->InHotel != copy->InHotel;
                if (GetSoundBank().Sounds[size_t(e)].Kind == SoundKind::Effect && !rule) leftOut = true;
                else kept.Add(e);
            }
            if (leftOut) {
                *without = *copy;
                StartSounds(*without, kept);
                RenderSound(*without, alt.data(), kSamplesPerFrame, BusTaps{musicAlone.data(), nullptr});
                clicks.musicFrames += 1;
                if (music != musicAlone) clicks.musicTouched += 1;
            }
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
        if (!hotelBefore && s->Tune == GameEvent::HotelShown && s->TuneFadeLeft == 0)
            clicks.hotelComings[s->HotelSection] += 1;
        for (int16_t x : out) sum += x;
        last = out.back();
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
    Clicks clicks;
    for (int i = 1; i < argc; ++i)
        if (!CheckRun(argv[i], tallies, worstDc, clicks)) return 2;
    bool ok = worstDc < kMaxDcShare && clicks.over == 0 && clicks.musicTouched == 0;
    std::printf("largest DC %.3f%% of full scale (limit %.1f%%)\n", 100 * worstDc, 100 * kMaxDcShare);
    std::printf("take-overs %ld, tunes cut %ld: largest step at most %.2f of the sounds' own, %ld over",
                clicks.takeOvers, clicks.tuneCuts, clicks.worstShare, clicks.over);
    for (int f : clicks.overFrames) std::printf(" %d", f);
    std::printf("\nthe hotel's tune came in, by the section it started at:");
    for (long n : clicks.hotelComings) std::printf(" %ld", n);
    std::printf("\nmusic with and without the frame's effects: %ld frames, %ld differ\n", clicks.musicFrames,
                clicks.musicTouched);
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
