// The voices' waves. All arithmetic is in integers (the jump table is built
// once, the same everywhere), so the same tones give the same samples on any
// machine.
#include "sound/voice.h"

#include <algorithm>

#include "sound/band_limit.h"

namespace {

constexpr int32_t kVolumeSteps = 15;
constexpr int32_t kVolumeUnit = 510;  // a voice at full volume peaks at 15 * 510
constexpr uint32_t kDutyThreshold[4] = {0x20000000u, 0x40000000u, 0x80000000u, 0xC0000000u};
constexpr uint32_t kVibratoStep = 492131;  // 5.5 Hz in phase steps per sample
static_assert(kMixRingSize >= kMixDelay + kStepTaps);

int64_t IncFor(uint32_t milliHz) {
    // Noise steps at most once a sample.
    const uint64_t hz = std::min<uint64_t>(milliHz, (kSampleRate - 1) * 1000ull);
    return static_cast<int64_t>((hz << 32) / (kSampleRate * 1000ull)) << 16;
}

// -32768..32768 over one turn of the phase, rising through zero at phase 0
// after first falling: a triangle that starts at its zero crossing.
int32_t TriangleAt(uint32_t phase) {
    const auto s = static_cast<int32_t>(phase + 0xC0000000u);
    const uint32_t magnitude = s < 0 ? 0u - static_cast<uint32_t>(s) : static_cast<uint32_t>(s);
    return static_cast<int32_t>(magnitude >> 15) - 32768;
}

// Moves to the next tone; false when the list has ended (and does not loop).
bool NextTone(Oscillator& o) {
    const std::vector<Tone>& tones = *o.Tones;
    while (o.Left == 0) {
        if (o.Next >= tones.size()) {
            if (!o.Loops) {
                o.Tones = nullptr;
                return false;
            }
            o.Next = 0;
            o.Noise = o.LoopNoise;
        }
        const Tone& t = tones[o.Next++];
        if (t.Samples == 0) continue;
        o.Left = t.Samples;
        o.Duty = t.Duty;
        if (t.Restart) o.Phase = 0;
        if (t.Vibrato != 0 && o.Vibrato == 0) o.VibratoPhase = 0;
        o.Vibrato = t.Vibrato;
        const int64_t from = IncFor(t.FromMilliHz), to = IncFor(t.ToMilliHz);
        o.IncQ16 = from;
        o.IncSlideQ16 = (to - from) / static_cast<int64_t>(t.Samples);
        o.VolumeQ16 = static_cast<int32_t>(t.FromVolume) << 16;
        o.VolumeSlideQ16 = ((static_cast<int32_t>(t.ToVolume) - t.FromVolume) << 16) /
                           static_cast<int32_t>(t.Samples);
    }
    return true;
}

// Spreads a jump of the given height, which fell `past` phase units before
// sample 0 of mix (inc units being one sample), around it.
void AddJump(const StepResidualTable& table, int32_t* mix, int32_t height, uint32_t past, uint32_t inc) {
    const auto phase = static_cast<size_t>((static_cast<uint64_t>(past) * kStepPhases) / inc);
    const auto& residual = table[std::min<size_t>(phase, kStepPhases - 1)];
    for (int j = 0; j < kStepTaps; ++j) mix[j] += (height * residual[size_t(j)]) / kStepResidualOne;
}

// The three kinds of wave (the two pulse voices draw the same one).
enum class Wave : uint8_t { Pulse, Triangle, Noise };

void StepNoise(uint16_t& noise, uint8_t duty) {
    const int tap = duty == 1 ? 6 : 1;
    const auto bit = static_cast<uint16_t>((noise ^ (noise >> tap)) & 1);
    noise = static_cast<uint16_t>((noise >> 1) | (bit << 14));
}

// Keeps time through n samples of the current tone without drawing them:
// the same phase, slides and noise register as if they had been drawn.
void KeepTime(Oscillator& o, Wave wave, uint32_t n) {
    if (o.IncSlideQ16 == 0 && o.Vibrato == 0) {
        // A steady pitch: the phase moves on n steps at once, and the noise
        // register steps once each time the phase wraps.
        const auto inc = static_cast<uint32_t>(o.IncQ16 >> 16);
        if (wave == Wave::Noise) {
            const uint64_t wraps = (uint64_t{o.Phase} + uint64_t{inc} * n) >> 32;
            for (uint64_t k = 0; k < wraps; ++k) StepNoise(o.Noise, o.Duty);
        }
        o.Phase += inc * n;
    } else {
        uint32_t phase = o.Phase, vibratoPhase = o.VibratoPhase;
        int64_t incQ16 = o.IncQ16;
        for (uint32_t i = 0; i < n; ++i) {
            auto inc = static_cast<uint32_t>(incQ16 >> 16);
            if (o.Vibrato != 0) {
                inc += static_cast<uint32_t>((int64_t(inc) * o.Vibrato * TriangleAt(vibratoPhase)) >> 27);
                vibratoPhase += kVibratoStep;
            }
            const uint32_t old = phase;
            phase = old + inc;
            if (wave == Wave::Noise && phase < old) StepNoise(o.Noise, o.Duty);
            incQ16 += o.IncSlideQ16;
        }
        o.Phase = phase;
        o.VibratoPhase = vibratoPhase;
        o.IncQ16 = incQ16;
    }
    o.VolumeQ16 += o.VolumeSlideQ16 * static_cast<int32_t>(n);
}

// Draws n samples of the current tone into mix (sample i's bare wave at
// mix[i + kMixDelay]), at gain or, when gains is given, at gains[i]. The
// oscillator's state is held in locals for the run and written back after.
// Stepped: one gain and a volume that stays in its range all run long, so
// the amplitude before its shift moves by the same amount every sample and
// is added up instead of multiplied out (the same values, fewer steps).
template <Wave W, bool Stepped>
void DrawRun(Oscillator& o, int32_t gain, const int32_t* gains, int32_t* mix, uint32_t n,
             const StepResidualTable& table) {
    uint32_t phase = o.Phase, vibratoPhase = o.VibratoPhase;
    int64_t incQ16 = o.IncQ16;
    int32_t volumeQ16 = o.VolumeQ16;
    uint16_t noise = o.Noise;
    const int64_t incSlide = o.IncSlideQ16;
    const int32_t volumeSlide = o.VolumeSlideQ16;
    const int32_t vibrato = o.Vibrato;
    const uint8_t duty = o.Duty;
    const uint32_t threshold = kDutyThreshold[duty & 3];
    int64_t scaled = int64_t(volumeQ16) * kVolumeUnit * gain;
    const int64_t scaledStep = int64_t(volumeSlide) * kVolumeUnit * gain;
    for (uint32_t i = 0; i < n; ++i) {
        int32_t amp;
        if constexpr (Stepped) {
            amp = static_cast<int32_t>(scaled >> 32);
            scaled += scaledStep;
        } else {
            const int32_t volume = std::clamp(volumeQ16, 0, kVolumeSteps << 16);
            const int32_t g = gains != nullptr ? gains[i] : gain;
            amp = static_cast<int32_t>((int64_t(volume) * kVolumeUnit * g) >> 32);
            volumeQ16 += volumeSlide;
        }
        auto inc = static_cast<uint32_t>(incQ16 >> 16);
        if (vibrato != 0) {
            inc += static_cast<uint32_t>((int64_t(inc) * vibrato * TriangleAt(vibratoPhase)) >> 27);
            vibratoPhase += kVibratoStep;
        }
        const uint32_t old = phase;
        phase = old + inc;
        if constexpr (W == Wave::Pulse) {
            // Two levels whose mean over a turn is zero, the higher one (or
            // the lower, past half duty) at the voice's amplitude.
            int32_t high = amp, low = -amp;
            switch (duty & 3) {
                case 0: low = -amp / 7; break;
                case 1: low = -amp / 3; break;
                case 3: high = amp / 3; break;
                default: break;
            }
            mix[i + kMixDelay] += phase < threshold ? high : low;
            if (inc != 0) {
                if (phase < inc) AddJump(table, mix + i, high - low, phase, inc);
                if (phase - threshold < inc) AddJump(table, mix + i, low - high, phase - threshold, inc);
            }
        } else if constexpr (W == Wave::Triangle) {
            mix[i + kMixDelay] += static_cast<int32_t>((int64_t(TriangleAt(old)) * amp) >> 15);
        } else {
            // The register steps where the phase wraps; a change of level
            // there is a jump, smoothed like a pulse's.
            if (phase < old) {
                const uint16_t before = noise;
                StepNoise(noise, duty);
                if (((before ^ noise) & 1) != 0 && inc != 0)
                    AddJump(table, mix + i, (noise & 1) ? 2 * amp : -2 * amp, phase, inc);
            }
            mix[i + kMixDelay] += (noise & 1) ? amp : -amp;
        }
        incQ16 += incSlide;
    }
    if constexpr (Stepped) volumeQ16 += volumeSlide * static_cast<int32_t>(n);
    o.Phase = phase;
    o.VibratoPhase = vibratoPhase;
    o.IncQ16 = incQ16;
    o.VolumeQ16 = volumeQ16;
    o.Noise = noise;
}

template <Wave W>
void DrawRun(Oscillator& o, int32_t gain, const int32_t* gains, int32_t* mix, uint32_t n,
             const StepResidualTable& table) {
    // The volume slides in a straight line, so its two ends tell whether it
    // stays in range (within a tone it always does).
    const int64_t first = o.VolumeQ16;
    const int64_t last = first + int64_t(o.VolumeSlideQ16) * (int64_t(n) - 1);
    const bool inRange = std::min(first, last) >= 0 && std::max(first, last) <= (int64_t{kVolumeSteps} << 16);
    if (gains == nullptr && inRange) DrawRun<W, true>(o, gain, nullptr, mix, n, table);
    else DrawRun<W, false>(o, gain, gains, mix, n, table);
}

}  // namespace

void StartOscillator(Oscillator& o, const std::vector<Tone>& tones, bool loops) {
    const uint16_t noise = o.Noise;
    o = Oscillator{};
    o.Noise = noise;
    o.LoopNoise = noise;
    o.Tones = &tones;
    o.Loops = loops;
}

void FadeOscillator(Oscillator& o, uint32_t samples) {
    if (o.Tones == nullptr || samples == 0) return;
    o.Loops = false;
    o.Next = static_cast<uint32_t>(o.Tones->size());
    o.Left = samples;
    o.VolumeQ16 = std::clamp(o.VolumeQ16, 0, kVolumeSteps << 16);
    o.VolumeSlideQ16 = -o.VolumeQ16 / static_cast<int32_t>(samples);
}

uint32_t PlayBlock(Oscillator& o, Voice voice, int32_t gainQ16, const int32_t* gainsQ16, int32_t* mix,
                   uint32_t count) {
    if (o.Tones == nullptr) return 0;
    const Wave wave = voice == Voice::Triangle ? Wave::Triangle : voice == Voice::Noise ? Wave::Noise : Wave::Pulse;
    const StepResidualTable& table = StepResidual();
    uint32_t done = 0;
    while (done < count) {
        if (o.Left == 0 && !NextTone(o)) return done + 1;
        // A run within one tone: nothing but the slides changes inside it.
        const uint32_t n = std::min(o.Left, count - done);
        const int32_t* gains = gainsQ16 == nullptr ? nullptr : gainsQ16 + done;
        if (mix == nullptr) KeepTime(o, wave, n);
        else if (wave == Wave::Pulse) DrawRun<Wave::Pulse>(o, gainQ16, gains, mix + done, n, table);
        else if (wave == Wave::Triangle) DrawRun<Wave::Triangle>(o, gainQ16, gains, mix + done, n, table);
        else DrawRun<Wave::Noise>(o, gainQ16, gains, mix + done, n, table);
        o.Left -= n;
        done += n;
    }
    return count;
}

uint32_t ToneListCode(const std::vector<Tone>* tones) {
    if (!tones) return 0;
    // The sound the list lies in, found from its place in the bank.
    const auto& sounds = GetSoundBank().Sounds;
    const auto at = reinterpret_cast<uintptr_t>(tones), first = reinterpret_cast<uintptr_t>(sounds.data());
    if (at < first || at >= first + sizeof sounds) return 0;
    const size_t e = (at - first) / sizeof(Sound);
    for (size_t v = 0; v < static_cast<size_t>(kVoiceCount); ++v)
        if (&sounds[e].Voices[v] == tones) return static_cast<uint32_t>(1 + e * kVoiceCount + v);
    return 0;
}

const std::vector<Tone>* ToneListOfCode(uint32_t code) {
    if (code == 0 || code >= kToneListCodes) return nullptr;
    const uint32_t i = code - 1;
    return &GetSoundBank().Sounds[i / kVoiceCount].Voices[i % kVoiceCount];
}
