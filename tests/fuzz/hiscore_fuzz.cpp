// Fuzz target: any bytes as a best-score file. The loader must never crash
// and must read either 0 or a score the game's writer could have written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state/hiscore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int32_t score = DecodeHiScore(bytes);
    if (score < 0) std::abort();
    if (score != 0 && DecodeHiScore(EncodeHiScore(score)) != score) std::abort();
    return 0;
}
