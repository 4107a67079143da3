// The WAV container: a RIFF header, a "fmt " chunk for 16-bit mono PCM and
// one "data" chunk, all little-endian.
#include "wav_writer.h"

#include <array>
#include <vector>

namespace {

// Builds a 44-byte WAV header and streams 16-bit samples after it. The data size is unknown until
// the end, so Open writes a header with size zero, Write appends samples and counts their bytes,
// and Finish writes the header again with the real count. Call them in that order, with one writer
// for each file, since the count starts with the object.
void Put32(std::array<char, 44>& h, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) h[at + size_t(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put16(std::array<char, 44>& h, size_t at, uint16_t v) {
    h[at] = static_cast<char>(v & 0xFF);
    h[at + 1] = static_cast<char>(v >> 8);
}

std::array<char, 44> Header(int sampleRate, uint32_t dataBytes) {
    std::array<char, 44> h{};
    const std::string tags = "RIFF....WAVEfmt ";
    for (size_t i = 0; i < tags.size(); ++i) h[i] = tags[i];
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36. With 100 samples,
    // dataBytes is 200 and this holds 236.
    Put32(h, 4, 36 + dataBytes);
    Put32(h, 16, 16);       // fmt chunk size
    Put16(h, 20, 1);        // PCM
    Put16(h, 22, 1);        // mono
    Put32(h, 24, static_cast<uint32_t>(sampleRate));
    Put32(h, 28, static_cast<uint32_t>(sampleRate) * 2);  // bytes a second
    Put16(h, 32, 2);        // bytes a sample
    Put16(h, 34, 16);       // bits a sample
    h[36] = 'd';
    h[37] = 'a';
    h[38] = 't';
    h[39] = 'a';
    Put32(h, 40, dataBytes);
    return h;
}

}  // namespace

bool WavWriter::Open(const std::string& path, int sampleRate) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    sampleRate_ = sampleRate;
    const auto h = Header(sampleRate, 0);
    out_.write(h.data(), h.size());
    return static_cast<bool>(out_);
}

bool WavWriter::Write(const int16_t* samples, int count) {
    std::vector<char> bytes(static_cast<size_t>(count) * 2);
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        // The unsigned cast keeps the bit pattern, so -2 becomes 0xFFFE and is stored as FE FF.
        const auto v = static_cast<uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<char>(v & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(v >> 8);
    }
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    dataBytes_ += static_cast<uint32_t>(count) * 2;
    return static_cast<bool>(out_);
}

bool WavWriter::Finish() {
    const auto h = Header(sampleRate_, dataBytes_);
    // The new header has the same length, so it replaces the old one without touching the samples.
    out_.seekp(0);
    out_.write(h.data(), h.size());
    out_.close();
    // Checked after closing, which flushes the buffer, so a late write error counts too.
    return !out_.fail();
}
