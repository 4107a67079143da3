// Band-limited steps for the pulse voices. A pulse wave jumps between two
// levels; drawn sample by sample, each jump carries partials far above half
// the sample rate, and they fold back as inharmonic whistles. Each jump is
// instead smoothed by adding the difference between a band-limited step and
// the bare step (the "step residual") to the samples around it, read from a
// table by where between two samples the jump fell.
#pragma once

#include <array>
#include <cstdint>

constexpr int kStepTaps = 16;    // samples a jump is spread over, half before and half after
constexpr int kStepPhases = 64;  // positions of a jump between two samples
constexpr int kStepResidualOne = 32768;  // the table's unit: a jump of one

// Residual[p][j]: what to add to sample (first sample after the jump - 8 + j)
// for a jump of one that fell p/64 of a sample before that first sample.
using StepResidualTable = std::array<std::array<int16_t, kStepTaps>, kStepPhases>;

// Built on first use from a windowed sinc, in plain double arithmetic (no
// library functions), so every machine gets the same table.
const StepResidualTable& StepResidual();
