// Reads the sound table's text into tones. The notation is described in
// sound_bank.h; everything is checked, so a fault in a row shows up in the
// tests instead of as a strange noise.
#include "sound/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "sound/sound_table.h"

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

struct PartState {
    Voice voice = Voice::PulseA;
    uint8_t duty = 2;
    uint32_t sixteenthMs = 0;
    uint32_t noteFrom = 10;
    uint32_t noteTo = 10;
    std::vector<Tone> tones;
};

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
    const size_t slash = w.find('/');
    if (slash != std::string::npos) {
        if (p.sixteenthMs == 0) return why = "note before the sixteenth length", false;
        uint32_t count = 0;
        if (!ParseUnsigned(w.substr(slash + 1), 64, count) || count == 0) return why = "bad note length", false;
        const std::string name = w.substr(0, slash);
        const uint32_t samples = count * p.sixteenthMs * kSamplesPerMs;
        if (name == "r") {
            p.tones.push_back({samples, 0, 0, 0, 0, p.duty, true});
            return true;
        }
        const int midi = ParseNoteName(name);
        if (midi < 0) return why = "bad note name", false;
        const uint32_t hz = NoteMilliHz(midi);
        const uint32_t release = std::min(kReleaseMs * kSamplesPerMs, samples / 4);
        const auto from = static_cast<uint8_t>(p.noteFrom), to = static_cast<uint8_t>(p.noteTo);
        p.tones.push_back({samples - release, hz, hz, from, to, p.duty, true});
        p.tones.push_back({release, hz, hz, to, 0, p.duty, false});
        return true;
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
    p.tones.push_back({ms * kSamplesPerMs, hzFrom * 1000, hzTo * 1000, static_cast<uint8_t>(vFrom),
                       static_cast<uint8_t>(vTo), p.duty, p.tones.empty()});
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
    std::istringstream parts(text);
    std::string partText;
    int partNo = 0;
    while (std::getline(parts, partText, '|')) {
        ++partNo;
        std::istringstream words(partText);
        std::string w;
        if (!(words >> w) || w.size() != 1 || std::string("ABTN").find(w[0]) == std::string::npos) {
            error = "part " + std::to_string(partNo) + ": no voice letter";
            return std::nullopt;
        }
        PartState p;
        p.voice = static_cast<Voice>(std::string("ABTN").find(w[0]));
        if (p.voice == Voice::Noise) p.duty = 0;
        while (words >> w) {
            std::string why;
            if (!ParseWord(w, p, why)) {
                error = "part " + std::to_string(partNo) + ": " + why + " in '" + w + "'";
                return std::nullopt;
            }
        }
        auto& list = sound.Voices[static_cast<size_t>(p.voice)];
        if (p.tones.empty() || !list.empty()) {
            error = "part " + std::to_string(partNo) + (p.tones.empty() ? ": no tones" : ": voice used twice");
            return std::nullopt;
        }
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
            } else {
                b.Faults[i] = error;
            }
        }
        return b;
    }();
    return bank;
}
