// The sound's quality, measured on the synthesizer's output: the tune and
// the effects are centred on zero, pulses fold back no audible partials,
// notes start and end without clicks, the tune sits at -16 LUFS and every
// other sound's loudest moment is within 6 LU of it, and the tune loops
// without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "sound/band_limit.h"
#include "sound/synth.h"
#include "sound_measure.h"

namespace {

using namespace sound_measure;

std::vector<int16_t> RenderAlone(GameEvent e, size_t samples) {
    auto s = std::make_unique<Synth>();
    StartSound(*s, e);
    std::vector<int16_t> out(samples);
    RenderSound(*s, out.data(), int(samples));
    return out;
}

size_t TuneLoop() { return GetSoundBank().Sounds[size_t(GameEvent::TitleShown)].LengthSamples; }

// One voice's list of tones on its own, through the band-limited steps.
std::vector<int32_t> Solo(const std::vector<Tone>& tones, Voice voice, size_t samples) {
    Oscillator o;
    StartOscillator(o, tones, false);
    std::vector<int32_t> mix(samples + kMixDelay + kMixRingSize, 0);
    PlayBlock(o, voice, 65536, nullptr, mix.data(), uint32_t(samples + kMixDelay));
    std::vector<int32_t> out(mix.begin() + kMixDelay, mix.begin() + kMixDelay + long(samples));
    return out;
}

TEST(SoundQuality, TheTuneAndEveryEffectAreCentredOnZero) {
    const auto tune = RenderAlone(GameEvent::TitleShown, TuneLoop());
    const double dc = std::accumulate(tune.begin(), tune.end(), 0.0) / double(tune.size()) / 32768;
    std::printf("title tune DC %+.4f%% of full scale\n", 100 * dc);
    EXPECT_LT(std::abs(dc), 0.005);
    for (int i = 1; i < kGameEventCount; ++i) {
        const auto e = static_cast<GameEvent>(i);
        const Sound& sound = GetSoundBank().Sounds[size_t(i)];
        if (sound.Kind != SoundKind::Effect) continue;
        const auto out = RenderAlone(e, sound.LengthSamples + kSampleRate / 2);
        const double mean = std::accumulate(out.begin(), out.end(), 0.0) / double(out.size());
        double rms = 0;
        for (int16_t x : out) rms += double(x) * x;
        rms = std::sqrt(rms / double(out.size()));
        // The mean stays a small part of the sound itself.
        EXPECT_LT(std::abs(mean), 0.05 * rms) << GameEventName(e);
    }
}

TEST(SoundQuality, PulsesFoldBackNoPartialsAbove40DbBelowTheNote) {
    for (const char* pitch : {"1047", "1000", "2093", "262"}) {
        for (int duty = 0; duty < 4; ++duty) {
            std::string error;
            const std::string text = "A d" + std::to_string(duty) + " 1000:" + pitch + ":15";
            const auto sound = ParseSound(text, SoundKind::Effect, 0, error);
            ASSERT_TRUE(sound) << error;
            const auto solo = Solo(sound->Voices[0], Voice::PulseA, 40000);
            const std::vector<double> steady(solo.begin() + 4000, solo.end());
            const double worst = WorstFoldedPartialDb(steady, std::stod(pitch), kSampleRate);
            if (std::string(pitch) == "1047") std::printf("pulse %s Hz duty %d: folded partials %.1f dB\n", pitch, duty, worst);
            EXPECT_LT(worst, -40) << text;
        }
    }
}

TEST(SoundQuality, NotesStartAndEndWithoutClicks) {
    // Every voice of every sound on its own: around each note's first sample
    // and its last, no step from one sample to the next above 3000.
    const int window = kStepTaps;
    for (int i = 1; i < kGameEventCount; ++i) {
        const Sound& sound = GetSoundBank().Sounds[size_t(i)];
        for (size_t v = 0; v < kVoiceCount; ++v) {
            const auto& tones = sound.Voices[v];
            if (tones.empty()) continue;
            const auto solo = Solo(tones, static_cast<Voice>(v), sound.LengthSamples + 2 * window);
            std::vector<size_t> edges;  // note starts and the end of every sounding stretch
            size_t at = 0;
            for (size_t k = 0; k < tones.size(); ++k) {
                if (tones[k].Restart) edges.push_back(at);
                at += tones[k].Samples;
                if (tones[k].ToVolume == 0 || k + 1 == tones.size()) edges.push_back(at);
            }
            int worst = 0;
            for (size_t edge : edges) {
                const size_t from = edge > size_t(window) ? edge - window : 1;
                for (size_t n = from; n < std::min(solo.size(), edge + window); ++n)
                    worst = std::max(worst, std::abs(solo[n] - solo[n - 1]));
            }
            EXPECT_LE(worst, 3000) << GameEventName(static_cast<GameEvent>(i)) << " voice " << v;
        }
    }
}

TEST(SoundQuality, TheTuneSitsAtMinus16LufsAndEverySoundIsWithin6LuOfIt) {
    const double tune = IntegratedLoudness(RenderAlone(GameEvent::TitleShown, TuneLoop()));
    std::printf("title tune %.2f LUFS\n", tune);
    EXPECT_NEAR(tune, -16.0, 1.0);
    for (int i = 1; i < kGameEventCount; ++i) {
        const auto e = static_cast<GameEvent>(i);
        const Sound& sound = GetSoundBank().Sounds[size_t(i)];
        if (sound.Kind == SoundKind::LoopTune) continue;
        const double loudest = LoudestTenth(RenderAlone(e, sound.LengthSamples + kSamplesPerFrame));
        std::printf("  %-18s loudest 100 ms %6.2f LUFS\n", GameEventName(e), loudest);
        // Every sound is heard over the tune, and none shouts over it.
        EXPECT_GE(loudest, tune - 6.0) << GameEventName(e);
        EXPECT_LE(loudest, tune + 6.0) << GameEventName(e);
    }
}

TEST(SoundQuality, TheTuneLoopsWithoutASeam) {
    const size_t loop = TuneLoop();
    const auto out = RenderAlone(GameEvent::TitleShown, 3 * loop);
    // From the second time round the tune repeats exactly; the first differs
    // only while the high-pass settles from silence, and only by a little.
    EXPECT_TRUE(std::equal(out.begin() + long(loop), out.begin() + long(2 * loop), out.begin() + long(2 * loop)));
    int firstDiff = 0;
    size_t lastDiff = 0;
    for (size_t i = 0; i < loop; ++i) {
        const int d = std::abs(out[i] - out[loop + i]);
        if (d > 0) lastDiff = i;
        firstDiff = std::max(firstDiff, d);
    }
    std::printf("first loop against the second: at most %d apart, the same after %.1f s\n", firstDiff,
                double(lastDiff) / kSampleRate);
    EXPECT_LT(firstDiff, 300);
    EXPECT_LT(lastDiff, size_t(kSampleRate) * 2);
    // The seam: no step at the loop point above what the tune makes anywhere.
    int biggestStep = 0;
    for (size_t i = loop + 1; i < 2 * loop; ++i) biggestStep = std::max(biggestStep, std::abs(out[i] - out[i - 1]));
    EXPECT_LE(std::abs(out[2 * loop] - out[2 * loop - 1]), biggestStep);
}

}  // namespace
