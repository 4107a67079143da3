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
constexpr uint32_t kRingMask = kMixRingSize - 1;
static_assert((kMixRingSize & kRingMask) == 0 && kMixRingSize >= kMixDelay + kStepTaps);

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
// the current sample (inc units being one sample), around it.
void AddJump(int32_t* ring, uint32_t pos, int32_t height, uint32_t past, uint32_t inc) {
    const auto phase = static_cast<size_t>((static_cast<uint64_t>(past) * kStepPhases) / inc);
    const auto& residual = StepResidual()[std::min<size_t>(phase, kStepPhases - 1)];
    for (int j = 0; j < kStepTaps; ++j)
        ring[(pos + uint32_t(j)) & kRingMask] += (height * residual[size_t(j)]) / kStepResidualOne;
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

void PlaySample(Oscillator& o, Voice voice, int32_t gainQ16, int32_t* ring, uint32_t pos) {
    if (o.Tones == nullptr) return;
    if (o.Left == 0 && !NextTone(o)) return;
    const int32_t volume = std::clamp(o.VolumeQ16, 0, kVolumeSteps << 16);
    const int32_t amp = static_cast<int32_t>((int64_t(volume) * kVolumeUnit * gainQ16) >> 32);
    auto inc = static_cast<uint32_t>(o.IncQ16 >> 16);
    if (o.Vibrato != 0) {
        inc += static_cast<uint32_t>((int64_t(inc) * o.Vibrato * TriangleAt(o.VibratoPhase)) >> 27);
        o.VibratoPhase += kVibratoStep;
    }
    const uint32_t old = o.Phase;
    int32_t* const here = ring == nullptr ? nullptr : &ring[(pos + kMixDelay) & kRingMask];
    switch (voice) {
        case Voice::PulseA:
        case Voice::PulseB: {
            // Two levels whose mean over a turn is zero, the higher one (or
            // the lower, past half duty) at the voice's amplitude.
            o.Phase = old + inc;
            if (here == nullptr) break;
            int32_t high = amp, low = -amp;
            switch (o.Duty & 3) {
                case 0: low = -amp / 7; break;
                case 1: low = -amp / 3; break;
                case 3: high = amp / 3; break;
                default: break;
            }
            const uint32_t threshold = kDutyThreshold[o.Duty & 3];
            *here += o.Phase < threshold ? high : low;
            if (inc == 0) break;
            if (o.Phase < inc) AddJump(ring, pos, high - low, o.Phase, inc);
            if (o.Phase - threshold < inc) AddJump(ring, pos, low - high, o.Phase - threshold, inc);
            break;
        }
        case Voice::Triangle:
            if (here != nullptr) *here += static_cast<int32_t>((int64_t(TriangleAt(old)) * amp) >> 15);
            o.Phase = old + inc;
            break;
        case Voice::Noise:
            if (here != nullptr) *here += (o.Noise & 1) ? amp : -amp;
            o.Phase = old + inc;
            if (o.Phase < old) {
                const int tap = o.Duty == 1 ? 6 : 1;
                const auto bit = static_cast<uint16_t>((o.Noise ^ (o.Noise >> tap)) & 1);
                o.Noise = static_cast<uint16_t>((o.Noise >> 1) | (bit << 14));
            }
            break;
    }
    o.IncQ16 += o.IncSlideQ16;
    o.VolumeQ16 += o.VolumeSlideQ16;
    --o.Left;
}
