// SplitMix64 (Steele, Lea and Flood's generator used by Java's SplittableRandom).
#include "state/random.h"

void SeedRandom(Rng& rng, uint64_t seed) { rng.State = seed; }

uint64_t NextRandom(Rng& rng) {
    uint64_t z = (rng.State += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int32_t RandomBelow(Rng& rng, int32_t n) {
    if (n <= 0) return 0;
    // Rejection keeps the draw exactly uniform.
    const uint64_t bound = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    uint64_t v;
    do {
        v = NextRandom(rng);
    } while (v >= limit);
    return static_cast<int32_t>(v % bound);
}
