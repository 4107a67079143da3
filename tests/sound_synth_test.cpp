// The chip synthesizer and the sound table: every row reads, every effect is
// heard and stays in range, mixing never clips, the same events always give
// the same samples, and the title tune loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "sound/sound_table.h"
#include "sound/synth.h"

namespace {

std::vector<int16_t> Render(Synth& s, int count) {
    std::vector<int16_t> out(static_cast<size_t>(count));
    RenderSound(s, out.data(), count);
    return out;
}

double Rms(const std::vector<int16_t>& v, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

int Peak(const std::vector<int16_t>& v) {
    int peak = 0;
    for (int16_t x : v) peak = std::max(peak, std::abs(int(x)));
    return peak;
}

FrameEvents ListOf(std::initializer_list<GameEvent> events) {
    FrameEvents list;
    for (GameEvent e : events) list.Add(e);
    return list;
}

// A busy run: a few events every frame, chosen by a fixed little generator.
std::vector<FrameEvents> BusyRun(uint32_t seed, int frames) {
    std::vector<FrameEvents> run(static_cast<size_t>(frames));
    for (FrameEvents& f : run) {
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t pick = (seed >> 16) % (kGameEventCount + 6);
            if (pick >= 1 && pick < uint32_t(kGameEventCount)) f.Add(static_cast<GameEvent>(pick));
        }
    }
    return run;
}

std::vector<int16_t> RenderRun(const std::vector<FrameEvents>& run) {
    auto s = std::make_unique<Synth>();
    std::vector<int16_t> out(run.size() * kSamplesPerFrame);
    for (size_t f = 0; f < run.size(); ++f) RenderFrameSound(*s, run[f], out.data() + f * kSamplesPerFrame);
    return out;
}

TEST(SoundTable, EveryEventHasOneRowThatReads) {
    std::vector<int> rows(kGameEventCount, 0);
    for (const SoundRow& row : SoundTable()) rows[static_cast<size_t>(row.Event)] += 1;
    const SoundBank& bank = GetSoundBank();
    for (int i = 1; i < kGameEventCount; ++i) {
        const auto e = static_cast<GameEvent>(i);
        EXPECT_EQ(rows[size_t(i)], 1) << GameEventName(e);
        EXPECT_EQ(bank.Faults[size_t(i)], "") << GameEventName(e);
        EXPECT_GT(bank.Sounds[size_t(i)].LengthSamples, 0u) << GameEventName(e);
    }
    EXPECT_EQ(rows[0], 0) << "None never sounds";
}

TEST(SoundTable, NotationFaultsAreReported) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "empty"},
        {"X 10:100:5", "part 1: no voice letter"},
        {"A 10:100:16", "part 1: bad volume in '10:100:16'"},
        {"A 0:100:5", "part 1: bad tone length in '0:100:5'"},
        {"A d4 10:100:5", "part 1: bad duty in 'd4'"},
        {"N d2 10:100:5", "part 1: noise mode is 0 or 1 in 'd2'"},
        {"A c5/2", "part 1: note before the sixteenth length in 'c5/2'"},
        {"A t100 h5/2", "part 1: bad note name in 'h5/2'"},
        {"A 10:100:5 | A 10:100:5", "part 2: voice used twice"},
        {"A 10:100:5 | T", "part 2: no tones"},
        {"A t100 k/2", "part 1: no such drum on this voice in 'k/2'"},
        {"A t100 <1", "part 1: bad shortening in '<1'"},
        {"A t100 c5/1 <1", "part 1: bad shortening in '<1'"},
        {"A p9", "part 1: bad pluck in 'p9'"},
        {"A ~999", "part 1: bad vibrato in '~999'"},
        {"A t100 c5/4 % <1", "part 1: bad shortening in '<1'"},
        {"A t100 c5/4 % c5/4 | B t100 c5/2 % c5/6", "part 2: its sections do not line up with the first part's"},
        {"A t100 c5/4 % c5/4 | B t100 c5/8", "part 2: its sections do not line up with the first part's"},
        {"A t100 c5/8 | B t100 c5/4 % c5/4", "part 2: its sections do not line up with the first part's"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseSound(c.text, SoundKind::Effect, 0, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    const auto sound = ParseSound("A d1 t100 v10-5 a4/4 r/2 | N 30:2000-500:6-0", SoundKind::Jingle, 0, error);
    ASSERT_TRUE(sound) << error;
    // The note: a short attack from silence, the body, a 15 ms release to
    // silence, then the rest; together exactly 400 + 200 ms.
    const auto& a = sound->Voices[size_t(Voice::PulseA)];
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(a[0].Restart);
    EXPECT_EQ(a[0].FromVolume, 0);
    EXPECT_EQ(a[0].ToVolume, 10);
    EXPECT_EQ(a[0].FromMilliHz, 440000u);
    EXPECT_EQ(a[0].Samples + a[1].Samples, 385u * 48);
    EXPECT_EQ(a[2].Samples, 15u * 48);
    EXPECT_EQ(a[2].ToVolume, 0);
    EXPECT_EQ(a[3].FromVolume, 0);
    EXPECT_EQ(sound->LengthSamples, 600u * 48);
    EXPECT_EQ(sound->Voices[size_t(Voice::Noise)].back().ToMilliHz, 500000u);
    // Shortening, plucks, vibrato and drums keep a tune's bars exact.
    const struct {
        const char* text;
        uint32_t ms;
    } lengths[] = {
        {"A t100 c5/4 <1", 300},
        {"A t100 p0 ~40 c5/8 d5/2", 1000},
        {"T t100 v12 k/1 c3/3", 400},
        {"N t100 v9 h/1 s/2 o/1 k/2 r/2", 800},
    };
    for (const auto& c : lengths) {
        const auto s = ParseSound(c.text, SoundKind::Jingle, 0, error);
        ASSERT_TRUE(s) << c.text << ": " << error;
        EXPECT_EQ(s->LengthSamples, c.ms * 48) << c.text;
    }
    // Sections: each voice's mark is the index of its first tone there, at
    // the same time in every voice, and that tone starts a note or rest.
    const auto marked = ParseSound("A t100 c5/4 % d5/2 % e5/2 | T t100 r/2 c3/2 % e3/1 g3/1 % r/2",
                                   SoundKind::LoopTune, 0, error);
    ASSERT_TRUE(marked) << error;
    ASSERT_EQ(marked->Sections.size(), 3u);
    const uint32_t marks[] = {0, 400 * 48, 600 * 48};
    for (size_t k = 0; k < 3; ++k) {
        for (Voice v : {Voice::PulseA, Voice::Triangle}) {
            const auto& tones = marked->Voices[size_t(v)];
            const uint32_t first = marked->Sections[k][size_t(v)];
            ASSERT_LT(first, tones.size());
            uint32_t at = 0;
            for (uint32_t i = 0; i < first; ++i) at += tones[i].Samples;
            EXPECT_EQ(at, marks[k]) << "section " << k << " voice " << int(v);
            EXPECT_TRUE(tones[first].Restart);
        }
    }
    EXPECT_EQ(marked->Voices[0][marked->Sections[1][0]].FromMilliHz, NoteMilliHz(74));  // d5
    // The long note's vibrato starts after a delay; the pluck is narrow.
    const auto plucked = ParseSound("A d2 t100 p0 ~40 c5/8", SoundKind::Jingle, 0, error);
    ASSERT_TRUE(plucked);
    EXPECT_EQ(plucked->Voices[0].front().Duty, 0);
    EXPECT_EQ(plucked->Voices[0].front().Vibrato, 0);
    EXPECT_EQ(plucked->Voices[0].back().Vibrato, 40);
}

// Each sound on its own: heard (RMS above a floor while it plays), never
// beyond the peak of the voices it uses, and of a sensible length.
TEST(Synth, EverySoundIsAudibleAndInRange) {
    const SoundBank& bank = GetSoundBank();
    for (int i = 1; i < kGameEventCount; ++i) {
        const auto e = static_cast<GameEvent>(i);
        const Sound& sound = bank.Sounds[size_t(i)];
        auto s = std::make_unique<Synth>();
        StartSound(*s, e);
        const size_t length = std::min<size_t>(sound.LengthSamples, 10 * kSampleRate);
        const auto out = Render(*s, int(length + kSamplesPerFrame));
        int voices = 0;
        for (const auto& v : sound.Voices) voices += v.empty() ? 0 : 1;
        EXPECT_GT(Rms(out, 0, length), 250.0) << GameEventName(e);
        // A band-limited jump overshoots its level by a hair.
        EXPECT_LE(Peak(out), voices * kVoicePeak * 21 / 20) << GameEventName(e);
        const double seconds = double(sound.LengthSamples) / kSampleRate;
        switch (sound.Kind) {
            case SoundKind::Effect:
                EXPECT_LE(seconds, 2.0) << GameEventName(e);
                // An effect ends: the frame after it is all but silent (the
                // mix's high-pass settles within it).
                EXPECT_LT(Peak({out.begin() + long(length) + 480, out.end()}), 128) << GameEventName(e);
                break;
            case SoundKind::Jingle: EXPECT_TRUE(seconds >= 1.0 && seconds <= 5.0) << GameEventName(e); break;
            case SoundKind::LoopTune: EXPECT_TRUE(seconds >= 60.0 && seconds <= 150.0) << GameEventName(e); break;
        }
    }
}

TEST(Synth, OverlappingSoundsNeverClip) {
    // Every event at once, then a busy stream of them for ten seconds.
    FrameEvents all;
    for (int i = 1; i < kGameEventCount && i <= FrameEvents::kCapacity; ++i) all.Add(static_cast<GameEvent>(i));
    std::vector<FrameEvents> run = BusyRun(7, 300);
    run.insert(run.begin(), all);
    const auto out = RenderRun(run);
    EXPECT_LT(Peak(out), 32767) << "the mix reached the clamp";
    // Loud enough to be a fair test: the mix does reach well past one voice.
    EXPECT_GT(Peak(out), 2 * kVoicePeak);
}

TEST(Synth, SameEventsGiveTheSameSamples) {
    const auto run = BusyRun(42, 200);
    EXPECT_EQ(RenderRun(run), RenderRun(run));
    auto other = run;
    other[100] = ListOf({GameEvent::Caught});
    EXPECT_NE(RenderRun(run), RenderRun(other));
    // Only from the changed frame on.
    const auto a = RenderRun(run), b = RenderRun(other);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 100 * kSamplesPerFrame, b.begin()));
}

TEST(Synth, TheTunesLoopWithoutASeam) {
    for (GameEvent e : {GameEvent::TitleShown, GameEvent::HotelShown}) {
        SCOPED_TRACE(GameEventName(e));
        const Sound& tune = GetSoundBank().Sounds[size_t(e)];
        // Every voice of the tune is exactly one loop long.
        for (const auto& voice : tune.Voices) {
            if (voice.empty()) continue;
            uint32_t length = 0;
            for (const Tone& t : voice) length += t.Samples;
            EXPECT_EQ(length, tune.LengthSamples);
        }
        const size_t loop = tune.LengthSamples;
        auto s = std::make_unique<Synth>();
        StartSound(*s, e);
        const auto out = Render(*s, int(2 * loop + kSampleRate));
        // The second time round is the first again, once the mix's high-pass has
        // settled from silence (the sound quality test measures how soon).
        EXPECT_TRUE(std::equal(out.begin() + kSampleRate, out.begin() + long(loop + kSampleRate),
                               out.begin() + long(loop + kSampleRate)));
        // No jump at the loop point bigger than the tune makes anywhere else.
        int biggestStep = 0;
        for (size_t i = 1; i < loop; ++i) biggestStep = std::max(biggestStep, std::abs(out[i] - out[i - 1]));
        EXPECT_LE(std::abs(out[loop] - out[loop - 1]), biggestStep);
        // No gap either: the music sounds through the 100 ms either side.
        const size_t w = 100 * kSamplesPerMs;
        EXPECT_GT(Rms(out, loop - w, loop), 0.2 * Rms(out, 0, loop));
        EXPECT_GT(Rms(out, loop, loop + w), 0.2 * Rms(out, 0, loop));
        EXPECT_EQ(s->Tune, e);
    }
}

TEST(Synth, TheTitleTunesSecondTurnIsNotItsFirst) {
    const size_t loop = GetSoundBank().Sounds[size_t(GameEvent::TitleShown)].LengthSamples;
    auto s = std::make_unique<Synth>();
    StartSound(*s, GameEvent::TitleShown);
    const auto out = Render(*s, int(loop));
    const size_t turn = loop / 2;
    // The two turns begin alike (the same theme) and go their own ways: the
    // opening's colour, the return's octave and the ending differ.
    size_t differing = 0;
    for (size_t i = kSampleRate; i < turn; ++i) differing += out[i] != out[turn + i];
    EXPECT_GT(differing, turn / 4);
    std::vector<int16_t> firstEnding(out.begin() + long(turn - 2 * kSampleRate), out.begin() + long(turn));
    std::vector<int16_t> secondEnding(out.end() - 2 * kSampleRate, out.end());
    EXPECT_NE(firstEnding, secondEnding);
}

TEST(Synth, TheTitleTuneBelongsToTheTitle) {
    const struct {
        GameEvent next;
        bool goesOn;
    } cases[] = {
        {GameEvent::Ready, false},
        {GameEvent::MuseumCard, false},
        {GameEvent::CheatAccepted, true},
        {GameEvent::TitleShown, true},
    };
    for (const auto& c : cases) {
        auto s = std::make_unique<Synth>();
        s->MusicInPlay = false;  // the hotel's tune would follow Ready here
        StartSound(*s, GameEvent::TitleShown);
        Render(*s, kSampleRate);
        StartSound(*s, c.next);
        Render(*s, 3 * kSampleRate);  // past any effect
        EXPECT_EQ(s->Tune == GameEvent::TitleShown, c.goesOn) << GameEventName(c.next);
        EXPECT_EQ(Rms(Render(*s, kSampleRate), 0, kSampleRate) > 250, c.goesOn) << GameEventName(c.next);
    }
    // A jingle plays once and ends.
    auto s = std::make_unique<Synth>();
    StartSound(*s, GameEvent::GameOver);
    Render(*s, 6 * kSampleRate);
    EXPECT_FALSE(SynthBusy(*s));
}

// The hotel's tune: from HotelShown while music in play is on, after the
// title's fade; play leaving the hotel fades it; off, it is not heard, and
// on again in the hotel it comes back.
TEST(Synth, TheHotelsTunePlaysInTheHotelAndOnlyThere) {
    const auto playsAfter = [](std::initializer_list<GameEvent> events, bool musicInPlay) {
        auto s = std::make_unique<Synth>();
        SetMusicInPlay(*s, musicInPlay);
        for (GameEvent e : events) {
            StartSound(*s, e);
            Render(*s, kSampleRate);
        }
        return s->Tune == GameEvent::HotelShown && s->TuneFadeLeft == 0;
    };
    const struct {
        std::initializer_list<GameEvent> events;
        bool musicInPlay, plays;
    } cases[] = {
        {{GameEvent::TitleShown, GameEvent::Ready, GameEvent::HotelShown}, true, true},
        {{GameEvent::TitleShown, GameEvent::Ready, GameEvent::HotelShown}, false, false},
        {{GameEvent::HotelShown, GameEvent::Step, GameEvent::DoorOpen, GameEvent::BarFall}, true, true},
        {{GameEvent::HotelShown, GameEvent::SubgameSetUp}, true, false},
        {{GameEvent::HotelShown, GameEvent::Caught}, true, false},
        {{GameEvent::HotelShown, GameEvent::GameOver}, true, false},
        {{GameEvent::HotelShown, GameEvent::SubgameSetUp, GameEvent::TimeUp, GameEvent::HotelShown}, true, true},
    };
    for (const auto& c : cases) {
        std::string names;
        for (GameEvent e : c.events) names += std::string(GameEventName(e)) + " ";
        EXPECT_EQ(playsAfter(c.events, c.musicInPlay), c.plays) << names << (c.musicInPlay ? "on" : "off");
    }
    // Switched off in the corridor it fades; on again it comes back.
    auto s = std::make_unique<Synth>();
    StartSound(*s, GameEvent::HotelShown);
    Render(*s, kSampleRate);
    SetMusicInPlay(*s, false);
    Render(*s, kSampleRate);
    EXPECT_FALSE(SynthBusy(*s));
    SetMusicInPlay(*s, true);
    EXPECT_GT(Rms(Render(*s, 4 * kSampleRate), 0, 4 * kSampleRate), 250);
    // A subgame has no music: only its own sounds.
    auto game = std::make_unique<Synth>();
    StartSound(*game, GameEvent::HotelShown);
    Render(*game, kSampleRate);
    StartSound(*game, GameEvent::SubgameSetUp);
    Render(*game, kSampleRate);
    for (const Channel& c : game->Channels) EXPECT_EQ(c.Music.Tones, nullptr);
}

// Play leaves the hotel and comes back all the time (a door, a capture): the
// hotel's tune comes back at the start of the section after the one it
// left, and from the top after its last.
TEST(Synth, TheHotelsTuneComesBackAtTheNextSection) {
    const Sound& tune = GetSoundBank().Sounds[size_t(GameEvent::HotelShown)];
    ASSERT_GE(tune.Sections.size(), 4u);
    std::vector<size_t> starts;  // each section's start, in samples
    for (const auto& section : tune.Sections) {
        size_t at = 0;
        for (uint32_t i = 0; i < section[size_t(Voice::PulseA)]; ++i) at += tune.Voices[size_t(Voice::PulseA)][i].Samples;
        starts.push_back(at);
    }
    const size_t listen = 3 * kSampleRate;
    // The music bus of the tune from its start, long enough to hold every
    // section's first seconds.
    std::vector<int32_t> alone(tune.LengthSamples + listen);
    {
        auto s = std::make_unique<Synth>();
        StartSound(*s, GameEvent::HotelShown);
        std::vector<int16_t> mix(alone.size());
        RenderSound(*s, mix.data(), int(alone.size()), BusTaps{alone.data(), nullptr});
    }
    const auto distance = [&](const int32_t* heard, size_t section) {
        double diff = 0, level = 0;
        for (size_t i = 0; i < listen; ++i) {
            const double a = heard[i], b = alone[starts[section] + i];
            diff += (a - b) * (a - b);
            level += b * b;
        }
        return std::sqrt(diff / level);
    };
    const size_t last = starts.size() - 1;
    const struct {
        size_t stay;     // samples in the hotel before play leaves it
        size_t section;  // where the tune comes back
    } cases[] = {
        {kSampleRate, 1},
        {starts[1] + kSampleRate, 2},
        {starts[2] - kSampleRate, 2},
        {starts[last] + kSampleRate, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stay " << c.stay / kSampleRate << " s");
        auto s = std::make_unique<Synth>();
        StartSound(*s, GameEvent::HotelShown);
        Render(*s, int(c.stay));
        StartSound(*s, GameEvent::Caught);
        Render(*s, kSampleRate);  // the tune fades; the capture's sound is on the effects bus
        EXPECT_EQ(s->HotelSection, c.section);
        StartSound(*s, GameEvent::HotelShown);
        std::vector<int32_t> heard(listen);
        std::vector<int16_t> mix(listen);
        RenderSound(*s, mix.data(), int(listen), BusTaps{heard.data(), nullptr});
        // The tuned voices are the section's own; only the brushes' noise
        // runs on from elsewhere in its register. Sections that open alike
        // (A and its returns) cannot be told apart by ear: the others can.
        EXPECT_LT(distance(heard.data(), c.section), 0.5);
        for (size_t other = 0; other < starts.size(); ++other) {
            if (distance(alone.data() + starts[c.section], other) < 0.8) continue;
            EXPECT_GT(distance(heard.data(), other), 0.8) << "section " << other;
        }
    }
    // Played through, it loops from the top as before.
    auto s = std::make_unique<Synth>();
    StartSound(*s, GameEvent::HotelShown);
    Render(*s, int(tune.LengthSamples + kSampleRate));
    EXPECT_EQ(s->Tune, GameEvent::HotelShown);
    EXPECT_EQ(s->HotelSection, 0);
}

// No effect takes the music's voices, at any volume: a jingle with every
// effect of the game fired over it is, on the music bus, the jingle alone.
TEST(Synth, NoEffectTouchesAJingleAtAnyVolume) {
    for (int music : {10, 4, 0}) {
        for (int effects : {10, 3, 0}) {
            SCOPED_TRACE(testing::Message() << "music " << music << ", effects " << effects);
            const auto musicBus = [&](bool withEffects) {
                auto s = std::make_unique<Synth>();
                SetBusVolume(*s, SoundBus::Music, music);
                SetBusVolume(*s, SoundBus::Effects, effects);
                StartSound(*s, GameEvent::GameOver);
                std::vector<int32_t> bus(60 * kSamplesPerFrame);
                std::vector<int16_t> out(kSamplesPerFrame);
                for (int f = 0; f < 60; ++f) {
                    if (withEffects && f >= 5) {
                        // The cheat, and every other effect in turn.
                        StartSound(*s, GameEvent::CheatAccepted);
                        for (int k = 0; k < 2; ++k) {
                            const auto e = static_cast<GameEvent>(1 + (2 * f + k) % (kGameEventCount - 1));
                            if (GetSoundBank().Sounds[size_t(e)].Kind == SoundKind::Effect) StartSound(*s, e);
                        }
                    }
                    RenderSound(*s, out.data(), kSamplesPerFrame, BusTaps{bus.data() + f * kSamplesPerFrame, nullptr});
                }
                return bus;
            };
            const auto alone = musicBus(false);
            EXPECT_EQ(musicBus(true), alone);
            if (music > 0) {
                EXPECT_GT(*std::max_element(alone.begin(), alone.end()), 1000);
            }
        }
    }
}

// Every firing is heard: an effect fired again while it plays (a quarter
// of the way through) changes the frame it is fired in, unless its rule is
// to hold.
TEST(Synth, AnEffectFiredAgainWhileItPlaysIsHeardAgain) {
    for (int i = 1; i < kGameEventCount; ++i) {
        const auto e = static_cast<GameEvent>(i);
        const Sound& sound = GetSoundBank().Sounds[size_t(i)];
        if (sound.Kind != SoundKind::Effect || sound.Repeat == SoundRepeat::Hold) continue;
        auto once = std::make_unique<Synth>();
        StartSound(*once, e);
        Render(*once, int(std::max<uint32_t>(sound.LengthSamples / 4, 1)));
        auto twice = std::make_unique<Synth>(*once);
        StartSound(*twice, e);
        const auto a = Render(*once, kSamplesPerFrame), b = Render(*twice, kSamplesPerFrame);
        double sum = 0;
        for (size_t k = 0; k < a.size(); ++k) sum += double(a[k] - b[k]) * double(a[k] - b[k]);
        EXPECT_GT(std::sqrt(sum / double(a.size())), 150.0) << GameEventName(e);
    }
}

TEST(Synth, AnEffectRepeatedWithinItsGapGoesOn) {
    // The Reflex scores on every frame of touching: its sound is not
    // restarted each frame, while a repeat after the gap starts it anew.
    std::vector<FrameEvents> touching(4, ListOf({GameEvent::ReflexPaddle}));
    std::vector<FrameEvents> once = {ListOf({GameEvent::ReflexPaddle}), {}, {}, {}};
    EXPECT_EQ(RenderRun(touching), RenderRun(once));
    std::vector<FrameEvents> steps(4, ListOf({GameEvent::WallStep}));
    std::vector<FrameEvents> oneStep = {ListOf({GameEvent::WallStep}), {}, {}, {}};
    EXPECT_NE(RenderRun(steps), RenderRun(oneStep));
}

}  // namespace
