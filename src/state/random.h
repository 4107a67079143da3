// The game's one pseudo-random generator: SplitMix64, small, fast and fully
// determined by its seed, so a seed and a key script replay a game exactly.
#pragma once

#include <cstdint>

struct Rng {
    uint64_t State = 0x853c49e6748fea9bULL;
};

void SeedRandom(Rng& rng, uint64_t seed);
uint64_t NextRandom(Rng& rng);
// Uniform in 0..n-1; 0 when n <= 0.
int32_t RandomBelow(Rng& rng, int32_t n);
