// Reads the sound table's text into tones. The notation is described in
// sound_bank.h; everything is checked, so a fault in a row shows up in the
// tests instead of as a strange noise.
#include "sound/sound_bank.h"

#include "base/text_split.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace {

// The release at the end of every tune note, so that repeated notes are heard
// apart: this long, or a quarter of the note if that is shorter.
constexpr uint32_t kReleaseMs = 15;
constexpr uint32_t kMaxToneMs = 10000;
constexpr uint32_t kMaxHz = 20000;

bool ParseUnsigned(const std::string& s, uint32_t max, uint32_t& out) {
    if (s.empty() || s.size() > 6) return false;
    uint32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    if (v > max) return false;
    out = v;
    return true;
}

// "A" or "A-B": one value or a slide between two.
bool ParseRange(const std::string& s, uint32_t max, uint32_t& from, uint32_t& to) {
    const size_t dash = s.find('-');
    if (dash == std::string::npos) {
        if (!ParseUnsigned(s, max, from)) return false;
        to = from;
        return true;
    }
    return ParseUnsigned(s.substr(0, dash), max, from) && ParseUnsigned(s.substr(dash + 1), max, to);
}

// "c5", "f#4": a MIDI note number, or -1.
int ParseNoteName(const std::string& s) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (s.size() < 2 || s.size() > 3 || s[0] < 'a' || s[0] > 'g') return -1;
    int note = kSemitone[s[0] - 'a'];
    size_t i = 1;
    if (s[i] == '#') {
        note += 1;
        ++i;
    }
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') return -1;
    return 12 * (s[i] - '0' + 1) + note;
}

constexpr uint32_t kAttackSamples = 64;       // 1.3 ms from silence to a note's volume
constexpr uint32_t kPartReleaseSamples = 384;  // 8 ms: the end of an effect that stops loud
constexpr uint32_t kPluckMs = 30;
constexpr uint32_t kVibratoDelayMs = 250;
constexpr uint32_t kMaxVolumeJump = 3;  // bigger jumps between tones get an attack

struct PartState {
    Voice voice = Voice::PulseA;
    uint8_t duty = 2;
    uint32_t sixteenthMs = 0;
    uint32_t noteFrom = 10;
    uint32_t noteTo = 10;
    int pluckDuty = -1;  // -1: no pluck
    uint8_t vibrato = 0;
    std::vector<Tone> tones;
    // The last note or rest, so that "<N" can shorten it.
    size_t lastStart = 0;
    std::string lastName;
    uint32_t lastCount = 0;
    // The sections marked with '%': where each starts (samples in) and the
    // index of its first tone.
    std::vector<std::pair<uint32_t, uint32_t>> sections;
};

uint32_t Lerp(uint32_t from, uint32_t to, uint32_t at, uint32_t total) {
    const int64_t d = int64_t(to) - int64_t(from);
    return static_cast<uint32_t>(int64_t(from) + (d * at + (d >= 0 ? total / 2 : -int64_t(total / 2))) / total);
}

// Adds a tone; a tone from silence (the first, a new note, one after a
// silent tone) that is not silent itself, or one that jumps in volume from
// the last, begins with a short attack cut from its own start.
void AddTone(std::vector<Tone>& tones, Tone t) {
    const uint8_t before = tones.empty() ? 0 : tones.back().ToVolume;
    const uint8_t start = t.Restart ? 0 : before;
    const bool fromSilence = start == 0 && t.FromVolume > 0;
    if (fromSilence || std::abs(int(t.FromVolume) - int(start)) > int(kMaxVolumeJump)) {
        const uint32_t attack = std::min(kAttackSamples, t.Samples / 4);
        if (attack > 0) {
            Tone head = t;
            head.Samples = attack;
            head.FromVolume = start;
            head.ToVolume = t.FromVolume;
            head.ToMilliHz = Lerp(t.FromMilliHz, t.ToMilliHz, attack, t.Samples);
            head.Vibrato = 0;
            tones.push_back(head);
            t.Samples -= attack;
            t.FromMilliHz = head.ToMilliHz;
            t.Restart = false;
        }
    }
    tones.push_back(t);
}

// One note of a tune: attack, an optional pluck, the body (with vibrato
// after a delay if long enough) and the release, together exactly `samples`.
void AddNote(PartState& p, uint32_t hz, uint32_t samples) {
    const uint32_t release = std::min(kReleaseMs * kSamplesPerMs, samples / 4);
    const uint32_t body = samples - release;
    const auto from = static_cast<uint8_t>(p.noteFrom), to = static_cast<uint8_t>(p.noteTo);
    // The body changes at the end of the pluck and the start of the vibrato.
    const uint32_t pluckEnd = p.pluckDuty >= 0 ? std::min(body, kPluckMs * kSamplesPerMs) : 0;
    const uint32_t vibratoStart = kVibratoDelayMs * kSamplesPerMs;
    uint32_t at = 0;
    auto piece = [&](uint32_t until, uint8_t duty, uint8_t vibrato) {
        if (until <= at) return;
        const auto v0 = static_cast<uint8_t>(Lerp(from, to, at, body));
        const auto v1 = static_cast<uint8_t>(Lerp(from, to, until, body));
        AddTone(p.tones, {until - at, hz, hz, v0, v1, duty, at == 0, vibrato});
        at = until;
    };
    piece(pluckEnd, static_cast<uint8_t>(std::max(p.pluckDuty, 0)), 0);
    const bool vibrato = p.vibrato > 0 && body > vibratoStart + 100 * kSamplesPerMs;
    piece(vibrato ? vibratoStart : body, p.duty, 0);
    piece(body, p.duty, p.vibrato);
    p.tones.push_back({release, hz, hz, to, 0, p.duty, false, vibrato ? p.vibrato : uint8_t(0)});
}

// A drum: a short burst at the start of `samples`, then silence.
bool AddDrum(PartState& p, char kind, uint32_t samples, std::string& why) {
    const auto v = static_cast<uint8_t>(p.noteFrom);
    const auto ms = [](uint32_t n) { return n * kSamplesPerMs; };
    std::vector<Tone> burst;
    if (p.voice == Voice::Triangle && kind == 'k') {
        burst = {{ms(40), 160000, 55000, v, static_cast<uint8_t>(v * 2 / 3), 0, true, 0},
                 {ms(30), 55000, 42000, static_cast<uint8_t>(v * 2 / 3), 0, 0, false, 0}};
    } else if (p.voice == Voice::Noise && (kind == 's' || kind == 'h' || kind == 'o' || kind == 'k')) {
        const uint32_t length = kind == 's' ? 110 : kind == 'o' ? 90 : kind == 'k' ? 50 : 30;
        const uint32_t fromHz = kind == 's' ? 9000 : kind == 'k' ? 2200 : 40000;
        const uint32_t toHz = kind == 's' ? 5000 : kind == 'k' ? 700 : 40000;
        const auto peak = static_cast<uint8_t>(kind == 'h' ? v * 2 / 3 : v);
        burst = {{ms(length), fromHz * 1000, toHz * 1000, peak, 0, 0, true, 0}};
    } else {
        return why = "no such drum on this voice", false;
    }
    uint32_t used = 0;
    for (Tone& t : burst) {
        t.Samples = std::min(t.Samples, samples - used);
        used += t.Samples;
        if (t.Samples > 0) AddTone(p.tones, t);
    }
    if (used < samples) p.tones.push_back({samples - used, 0, 0, 0, 0, p.duty, true, 0});
    return true;
}

// A note, rest or drum of a tune, `count` sixteenths long.
bool AddTuneWord(PartState& p, const std::string& name, uint32_t count, std::string& why) {
    const uint32_t samples = count * p.sixteenthMs * kSamplesPerMs;
    p.lastStart = p.tones.size();
    p.lastName = name;
    p.lastCount = count;
    if (name == "r") {
        p.tones.push_back({samples, 0, 0, 0, 0, p.duty, true, 0});
        return true;
    }
    if (name.size() == 1) return AddDrum(p, name[0], samples, why);
    const int midi = ParseNoteName(name);
    if (midi < 0) return why = "bad note name", false;
    AddNote(p, NoteMilliHz(midi), samples);
    return true;
}

bool ParseWord(const std::string& w, PartState& p, std::string& why) {
    if (w[0] == 'd' && w.size() == 2) {
        uint32_t d = 0;
        if (!ParseUnsigned(w.substr(1), 3, d)) return why = "bad duty", false;
        if (p.voice == Voice::Noise && d > 1) return why = "noise mode is 0 or 1", false;
        p.duty = static_cast<uint8_t>(d);
        return true;
    }
    if (w[0] == 't') {
        if (!ParseUnsigned(w.substr(1), 1000, p.sixteenthMs) || p.sixteenthMs == 0)
            return why = "bad sixteenth length", false;
        return true;
    }
    if (w[0] == 'v') {
        if (!ParseRange(w.substr(1), 15, p.noteFrom, p.noteTo)) return why = "bad note volume", false;
        return true;
    }
    if (w[0] == 'p' && w.size() == 2) {
        uint32_t d = 0;
        if (w[1] == 'x') p.pluckDuty = -1;
        else if (ParseUnsigned(w.substr(1), 3, d)) p.pluckDuty = static_cast<int>(d);
        else return why = "bad pluck", false;
        return true;
    }
    if (w[0] == '~') {
        uint32_t depth = 0;
        if (!ParseUnsigned(w.substr(1), 200, depth)) return why = "bad vibrato", false;
        p.vibrato = static_cast<uint8_t>(depth);
        return true;
    }
    if (w == "%") {
        uint32_t at = 0;
        for (const Tone& t : p.tones) at += t.Samples;
        p.sections.emplace_back(at, static_cast<uint32_t>(p.tones.size()));
        p.lastCount = 0;  // a section's start is not shortened
        return true;
    }
    if (w[0] == '<') {
        uint32_t cut = 0;
        if (!ParseUnsigned(w.substr(1), 64, cut) || p.lastCount <= cut) return why = "bad shortening", false;
        p.tones.resize(p.lastStart);
        const std::string name = p.lastName;
        return AddTuneWord(p, name, p.lastCount - cut, why);
    }
    const size_t slash = w.find('/');
    if (slash != std::string::npos) {
        if (p.sixteenthMs == 0) return why = "note before the sixteenth length", false;
        uint32_t count = 0;
        if (!ParseUnsigned(w.substr(slash + 1), 64, count) || count == 0) return why = "bad note length", false;
        return AddTuneWord(p, w.substr(0, slash), count, why);
    }
    // MS:HZ[-HZ]:V[-V]
    const size_t c1 = w.find(':');
    const size_t c2 = c1 == std::string::npos ? c1 : w.find(':', c1 + 1);
    if (c2 == std::string::npos) return why = "unknown word", false;
    uint32_t ms = 0, hzFrom = 0, hzTo = 0, vFrom = 0, vTo = 0;
    if (!ParseUnsigned(w.substr(0, c1), kMaxToneMs, ms) || ms == 0) return why = "bad tone length", false;
    if (!ParseRange(w.substr(c1 + 1, c2 - c1 - 1), kMaxHz, hzFrom, hzTo)) return why = "bad pitch", false;
    if (!ParseRange(w.substr(c2 + 1), 15, vFrom, vTo)) return why = "bad volume", false;
    // The first tone of a part starts its wave afresh; later ones carry on.
    AddTone(p.tones, {ms * kSamplesPerMs, hzFrom * 1000, hzTo * 1000, static_cast<uint8_t>(vFrom),
                      static_cast<uint8_t>(vTo), p.duty, p.tones.empty(), 0});
    return true;
}

}  // namespace

uint32_t NoteMilliHz(int midiNote) {
    return static_cast<uint32_t>(std::lround(440000.0 * std::pow(2.0, (midiNote - 69) / 12.0)));
}

std::optional<Sound> ParseSound(const std::string& text, SoundKind kind, uint32_t gapMs,
                                std::string& error) {
    Sound sound;
    sound.Kind = kind;
    sound.RetriggerGapSamples = gapMs * kSamplesPerMs;
    int partNo = 0;
    std::optional<std::vector<uint32_t>> sectionStarts;  // the first marked part's, in samples
    for (const std::string& partText : SplitOn(text, '|')) {
        ++partNo;
        const std::vector<std::string> words = WordsOf(partText);
        if (words.empty() || words[0].size() != 1 || std::string("ABTN").find(words[0][0]) == std::string::npos) {
            error = "part " + std::to_string(partNo) + ": no voice letter";
            return std::nullopt;
        }
        PartState p;
        p.voice = static_cast<Voice>(std::string("ABTN").find(words[0][0]));
        if (p.voice == Voice::Noise) p.duty = 0;
        for (size_t k = 1; k < words.size(); ++k) {
            const std::string& w = words[k];
            std::string why;
            if (!ParseWord(w, p, why)) {
                error = "part " + std::to_string(partNo) + ": " + why + " in '" + w + "'";
                return std::nullopt;
            }
        }
        // A part that ends loud fades out instead of stopping dead.
        if (!p.tones.empty() && p.tones.back().ToVolume > 0) {
            const Tone& last = p.tones.back();
            p.tones.push_back({kPartReleaseSamples, last.ToMilliHz, last.ToMilliHz, last.ToVolume, 0, last.Duty, false,
                               last.Vibrato});
        }
        auto& list = sound.Voices[static_cast<size_t>(p.voice)];
        if (p.tones.empty() || !list.empty()) {
            error = "part " + std::to_string(partNo) + (p.tones.empty() ? ": no tones" : ": voice used twice");
            return std::nullopt;
        }
        std::vector<uint32_t> starts;
        for (const auto& [at, tone] : p.sections) starts.push_back(at);
        if (!sectionStarts) {
            sectionStarts = starts;
            sound.Sections.assign(starts.size() + 1, {});
        } else if (*sectionStarts != starts) {
            error = "part " + std::to_string(partNo) + ": its sections do not line up with the first part's";
            return std::nullopt;
        }
        for (size_t k = 0; k < p.sections.size(); ++k)
            sound.Sections[k + 1][static_cast<size_t>(p.voice)] = p.sections[k].second;
        list = std::move(p.tones);
        uint32_t length = 0;
        for (const Tone& t : list) length += t.Samples;
        sound.LengthSamples = std::max(sound.LengthSamples, length);
    }
    if (partNo == 0) {
        error = "empty";
        return std::nullopt;
    }
    return sound;
}

const SoundBank& GetSoundBank() {
    static const SoundBank bank = [] {
        SoundBank b;
        for (const SoundRow& row : SoundTable()) {
            const auto i = static_cast<size_t>(row.Event);
            if (i >= b.Sounds.size()) continue;
            std::string error;
            if (auto sound = ParseSound(row.Text, row.Kind, row.RetriggerGapMs, error)) {
                b.Sounds[i] = std::move(*sound);
                b.Sounds[i].Priority = row.Priority;
                b.Sounds[i].Repeat = row.Repeat;
                if (row.Repeat != SoundRepeat::Hold) b.Sounds[i].RetriggerGapSamples = 0;
            } else {
                b.Faults[i] = error;
            }
        }
        return b;
    }();
    return bank;
}
