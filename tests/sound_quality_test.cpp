// The sound's quality, measured on the synthesizer's output: the tune and
// the effects are centred on zero, pulses fold back no audible partials,
// notes start and end without clicks, the tune sits at -16 LUFS and every
// other sound's loudest moment is within 6 LU of it, and the tune loops
// without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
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

// The noise's changes of level are band-limited like the pulse's jumps: at
// any clock, the top of the band (above 21 kHz, where drawn steps would fold
// back from beyond half the rate) holds next to nothing of the noise's power.
TEST(SoundQuality, TheNoiseIsBandLimitedLikeThePulses) {
    for (const char* clock : {"20000", "12000", "3000"}) {
        std::string error;
        const std::string text = std::string("N 1000:") + clock + ":15";
        const auto sound = ParseSound(text, SoundKind::Effect, 0, error);
        ASSERT_TRUE(sound) << error;
        const auto solo = Solo(sound->Voices[size_t(Voice::Noise)], Voice::Noise, 40000);
        std::vector<std::complex<double>> a(32768);
        for (size_t i = 0; i < a.size(); ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(a.size() - 1));
            a[i] = solo[4000 + i] * w;
        }
        Fft(a);
        double top = 0, body = 0;
        for (size_t k = 1; k < a.size() / 2; ++k) {
            const double hz = double(k) * kSampleRate / double(a.size()), p = std::norm(a[k]);
            if (hz > 21000) top += p;
            else if (hz > 500) body += p;
        }
        const double db = 10 * std::log10(top / body);
        std::printf("noise at %s Hz: %.1f dB of its power above 21 kHz\n", clock, db);
        EXPECT_LT(db, -30) << text;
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

// The sounds heard over the hotel's tune: the corridor's, the lift's, the
// doors', the bar's and the side rooms'.
bool PlaysOverTheHotelsTune(GameEvent e) {
    using enum GameEvent;
    for (GameEvent h : {Step, Jump, Land, LiftMove, LiftArrive, DoorOpen, DoorEnter, ScoreAdded, AllDoorsUsed,
                        BarServe, BarDrink, BarDrunkStep, BarFall, TimeUp, TimerLastSeconds, RoomFlush, RoomVacuum,
                        RoomDrip, RoomSnore, RoomNightmare})
        if (h == e) return true;
    return false;
}

TEST(SoundQuality, TheTunesSitUnderTheEffectsAndEverySoundIsWithin6LuOfItsMusic) {
    const double title = IntegratedLoudness(RenderAlone(GameEvent::TitleShown, TuneLoop()));
    const size_t hotelLoop = GetSoundBank().Sounds[size_t(GameEvent::HotelShown)].LengthSamples;
    const double hotel = IntegratedLoudness(RenderAlone(GameEvent::HotelShown, hotelLoop));
    std::printf("title tune %.2f LUFS, the hotel's tune %.2f LUFS\n", title, hotel);
    EXPECT_NEAR(title, -16.0, 1.0);
    // The hotel's tune is background: well under the title's.
    EXPECT_LT(hotel, title - 3.0);
    for (int i = 1; i < kGameEventCount; ++i) {
        const auto e = static_cast<GameEvent>(i);
        const Sound& sound = GetSoundBank().Sounds[size_t(i)];
        if (sound.Kind == SoundKind::LoopTune) continue;
        const double loudest = LoudestTenth(RenderAlone(e, sound.LengthSamples + kSamplesPerFrame));
        const bool overHotel = PlaysOverTheHotelsTune(e);
        std::printf("  %-18s loudest 100 ms %6.2f LUFS%s\n", GameEventName(e), loudest, overHotel ? " (hotel)" : "");
        // Every sound is heard over the music it plays over (the title's
        // tune, or the hotel's, which it rises above), and none shouts.
        if (overHotel) {
            EXPECT_GE(loudest, hotel) << GameEventName(e);
            EXPECT_LE(loudest, hotel + 6.0) << GameEventName(e);
        } else {
            EXPECT_GE(loudest, title - 6.0) << GameEventName(e);
            EXPECT_LE(loudest, title + 6.0) << GameEventName(e);
        }
    }
}

int LargestStep(const std::vector<int16_t>& x, size_t from, size_t to) {
    int step = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, x.size()); ++i)
        step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
}

// A take-over never clicks: where one sound gives way to another, the
// largest step of the mix is no larger than the two sounds' own largest
// steps added (each played alone). The cases are smooth sounds, triangles
// and band-limited noise, whose own steps are small, so a cut shows.
TEST(SoundQuality, ATakeOverNeverStepsBeyondTheSoundsOwn) {
    using enum GameEvent;
    const struct {
        GameEvent first, second;
        int afterMs;
    } cases[] = {
        {ReflexBounce, ReflexBounce, 30},  // a restart on its own voice
        {WipeOutBounce, WipeOutBounce, 20},
        {RoomDrip, RoomDrip, 50},
        {BarDrink, BarDrink, 100},
        {LaserMarch, LaserMarch, 40},   // triangle and noise
        {TurkBin, TurkBin, 80},
        {RoomSnore, RoomSnore, 400},
    };
    const auto ownStep = [](GameEvent e) {
        const auto out = RenderAlone(e, GetSoundBank().Sounds[size_t(e)].LengthSamples + kSamplesPerFrame);
        return LargestStep(out, 0, out.size());
    };
    for (const auto& c : cases) {
        auto s = std::make_unique<Synth>();
        StartSound(*s, c.first);
        const size_t at = size_t(c.afterMs) * kSamplesPerMs;
        std::vector<int16_t> out(at + 50 * kSamplesPerMs);
        RenderSound(*s, out.data(), int(at));
        StartSound(*s, c.second);
        RenderSound(*s, out.data() + at, int(out.size() - at));
        const int step = LargestStep(out, at - 1, out.size());
        const int bound = ownStep(c.first) + ownStep(c.second);
        std::printf("  %s then %s: largest step %d, the sounds' own %d\n", GameEventName(c.first),
                    GameEventName(c.second), step, bound);
        EXPECT_LE(step, bound) << GameEventName(c.first) << " then " << GameEventName(c.second);
    }
}

// A looping tune is never cut: when play starts the title's fades, and when
// play leaves the hotel the hotel's does, each over its own time, on the
// music bus's envelope (its peak over each 5 ms).
TEST(SoundQuality, TheTunesFadeWhenTheirTimeIsOver) {
    using enum GameEvent;
    const struct {
        GameEvent tune, cut;
        int fadeMs;
    } cases[] = {{TitleShown, Ready, 50}, {TitleShown, HotelShown, 50}, {HotelShown, SubgameSetUp, 400},
                 {HotelShown, Caught, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << GameEventName(c.tune) << " cut by " << GameEventName(c.cut));
        auto s = std::make_unique<Synth>();
        SetMusicInPlay(*s, c.cut != HotelShown);
        StartSound(*s, c.tune);
        const size_t at = 3 * kSampleRate + 777;
        const size_t length = at + size_t(c.fadeMs + 100) * kSamplesPerMs;
        std::vector<int16_t> out(length);
        std::vector<int32_t> music(length);
        RenderSound(*s, out.data(), int(at), BusTaps{music.data(), nullptr});
        StartSound(*s, c.cut);
        RenderSound(*s, out.data() + at, int(length - at), BusTaps{music.data() + at, nullptr});
        const size_t window = 5 * kSamplesPerMs;
        const auto peak = [&](size_t from) {
            int32_t p = 0;
            for (size_t i = from; i < from + window; ++i) p = std::max(p, std::abs(music[i]));
            return p;
        };
        // Just after the cut the tune is still there, all but as loud ...
        const int32_t before = std::max(peak(at - 2 * window), peak(at - window));
        EXPECT_GT(before, 500);
        EXPECT_GT(peak(at), before / 2);
        // ... it is gone at the end of its fade, and never steps down by
        // more than the fade's share of a window on the way.
        // (the last band-limited jumps settle within the millisecond after)
        EXPECT_EQ(peak(at + size_t(c.fadeMs + 1) * kSamplesPerMs), 0);
        for (size_t from = at; from + window < at + size_t(c.fadeMs) * kSamplesPerMs; from += window)
            EXPECT_GT(peak(from), 0) << "silent " << (from - at) / kSamplesPerMs << " ms into the fade";
    }
}

// Every sound starts with its attack: each voice's first tone, and every
// note that starts from silence, rises from volume 0, so the voice alone
// begins within a tenth of its loudest.
TEST(SoundQuality, EverySoundStartsWithItsAttack) {
    for (int i = 1; i < kGameEventCount; ++i) {
        const Sound& sound = GetSoundBank().Sounds[size_t(i)];
        for (size_t v = 0; v < kVoiceCount; ++v) {
            const auto& tones = sound.Voices[v];
            if (tones.empty()) continue;
            SCOPED_TRACE(testing::Message() << GameEventName(static_cast<GameEvent>(i)) << " voice " << v);
            uint8_t last = 0;
            size_t at = 0;
            for (const Tone& t : tones) {
                const bool fromSilence = t.Restart || last == 0;
                EXPECT_FALSE(fromSilence && t.Samples > 0 && t.FromVolume > 0)
                    << "a tone from silence starts at volume " << int(t.FromVolume) << ", " << at << " samples in";
                if (t.Samples > 0) last = t.ToVolume;
                at += t.Samples;
            }
            const auto solo = Solo(tones, static_cast<Voice>(v), std::min<size_t>(at, 10 * kSampleRate));
            int peak = 0;
            for (int32_t x : solo) peak = std::max(peak, std::abs(x));
            EXPECT_LE(std::max(std::abs(solo[0]), std::abs(solo[1])), peak / 10);
        }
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
