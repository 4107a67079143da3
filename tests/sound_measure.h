// Measures of the synthesizer's output for the sound tests: loudness as
// ITU-R BS.1770 defines it (K-weighting filters at 48 kHz, 400 ms blocks with
// 75% overlap, gated at -70 LUFS and 10 LU below the ungated level), the
// loudest 100 ms, and the strongest folded partial of a steady note.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace sound_measure {

// The two K-weighting stages (a high shelf and a high-pass) at 48 kHz.
inline std::vector<double> KWeighted(const std::vector<int16_t>& x) {
    struct Biquad {
        double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Step(double v) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y;
            return y;
        }
    };
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    std::vector<double> y(x.size());
    for (size_t i = 0; i < x.size(); ++i) y[i] = highPass.Step(shelf.Step(x[i] / 32768.0));
    return y;
}

inline double Lufs(double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-20)); }

// Mean squares of the K-weighted signal over windows of `window` samples, every `hop`.
inline std::vector<double> BlockPowers(const std::vector<double>& y, size_t window, size_t hop) {
    std::vector<double> out;
    for (size_t at = 0; at + window <= y.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += y[i] * y[i];
        out.push_back(sum / double(window));
    }
    return out;
}

// Integrated loudness of a stretch of sound, in LUFS.
inline double IntegratedLoudness(const std::vector<int16_t>& x) {
    const auto blocks = BlockPowers(KWeighted(x), 19200, 4800);
    auto gatedMean = [&](double floor) {
        double sum = 0;
        int n = 0;
        for (double p : blocks)
            if (Lufs(p) > floor) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    const double relative = Lufs(gatedMean(-70)) - 10;
    return Lufs(gatedMean(std::max(relative, -70.0)));
}

// The loudest 100 ms (momentary loudness over 100 ms windows, 10 ms apart).
inline double LoudestTenth(const std::vector<int16_t>& x) {
    std::vector<int16_t> padded = x;
    padded.resize(std::max<size_t>(x.size(), 4800), 0);
    const auto blocks = BlockPowers(KWeighted(padded), 4800, 480);
    return Lufs(*std::max_element(blocks.begin(), blocks.end()));
}

inline void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * M_PI / double(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1);
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The strongest partial that is not a harmonic of `hz`, in dB against the
// fundamental, over the spectrum of x (Blackman-Harris window; harmonics are
// the bins within 40 Hz of a multiple of hz; below 40 Hz is left out).
inline double WorstFoldedPartialDb(const std::vector<double>& x, double hz, double rate) {
    size_t n = 1;
    while (n * 2 <= x.size()) n *= 2;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = 2 * M_PI * double(i) / double(n - 1);
        const double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        a[i] = x[i] * w;
    }
    Fft(a);
    const double binHz = rate / double(n);
    double fundamental = 0, worst = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        const double f = double(k) * binHz, magnitude = std::abs(a[k]);
        const double harmonic = std::round(f / hz);
        if (harmonic >= 1 && std::abs(f - harmonic * hz) < 40) {
            if (harmonic == 1) fundamental = std::max(fundamental, magnitude);
        } else if (f > 40) {
            worst = std::max(worst, magnitude);
        }
    }
    return 20 * std::log10(std::max(worst, 1e-12) / fundamental);
}

}  // namespace sound_measure
