// Writes the simulator's mixed sound as a 16-bit mono PCM WAV file, block by
// block, and fills in the sizes in the header at the end.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

class WavWriter {
public:
    // Opens the file and writes a header for an empty sound; false on failure.
    bool Open(const std::string& path, int sampleRate);
    bool Write(const int16_t* samples, int count);
    // Puts the final sizes into the header and closes the file.
    bool Finish();

private:
    std::ofstream out_;
    uint32_t dataBytes_ = 0;
    int sampleRate_ = 0;
};
