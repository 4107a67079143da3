// The step residual table: a Blackman-windowed sinc with its cut at 80% of
// half the sample rate, integrated into a smooth step, less the bare step.
// The cut sits below half the rate so that the partials just above it, the
// ones that would fold back into the audible band, are already gone.
#include "sound/band_limit.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCut = 0.8;
constexpr int kFine = 4;  // integration points per table position

// sin and cos by their series after folding into [-pi, pi]: only + - * /, so
// the result is the same on every machine that rounds doubles the IEEE way.
double Sine(double x) {
    while (x > kPi) x -= 2 * kPi;
    while (x < -kPi) x += 2 * kPi;
    double term = x, sum = x;
    for (int k = 1; k < 14; ++k) {
        term *= -x * x / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}
double Cosine(double x) { return Sine(x + kPi / 2); }

StepResidualTable Build() {
    constexpr int points = kStepTaps * kStepPhases * kFine;
    std::vector<double> step(points);
    double total = 0;
    for (int i = 0; i < points; ++i) {
        // Centre of the i-th slice, in samples from the jump.
        const double x = (i + 0.5) / (kStepPhases * kFine) - kStepTaps / 2.0;
        const double w = (i + 0.5) / points;
        const double window = 0.42 - 0.5 * Cosine(2 * kPi * w) + 0.08 * Cosine(4 * kPi * w);
        const double arg = kPi * kCut * x;
        total += (arg == 0 ? 1.0 : Sine(arg) / arg) * window;
        step[size_t(i)] = total;
    }
    StepResidualTable table{};
    for (int p = 0; p < kStepPhases; ++p) {
        for (int j = 0; j < kStepTaps; ++j) {
            // The sample's distance from the jump: j - 8 + p/64.
            const int at = std::min(points - 1, (j * kStepPhases + p) * kFine);
            const double x = double(j * kStepPhases + p) / kStepPhases - kStepTaps / 2.0;
            const double residual = step[size_t(at)] / total - (x >= 0 ? 1.0 : 0.0);
            const double scaled = residual * (kStepResidualOne - 1);
            table[size_t(p)][size_t(j)] = static_cast<int16_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        }
    }
    return table;
}

}  // namespace

const StepResidualTable& StepResidual() {
    static const StepResidualTable table = Build();
    return table;
}
