/*
 * Builds three fixed bell timbres and adds strikes of them to a loop. Each timbre function hands
 * out a table built on its first call, and strikeBell turns the rows of such a table into decaying
 * sines, one start phasor and one per-sample step for each partial. It sums them, adds the
 * hammer's click, ramps the onset and passes every sample to the mix, which wraps frames past the
 * loop's end.
 */
#include "Bell.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <complex>

const BellTimbre& handBell() {
    static const BellTimbre timbre{{{1.000, 1.00, 1.50},
                                    {1.003, 0.18, 1.40},  // a slow beat gives the tone its shimmer
                                    {2.002, 0.42, 0.95},
                                    {2.990, 0.30, 0.65},
                                    {4.160, 0.15, 0.42},
                                    {5.430, 0.09, 0.28},
                                    {6.790, 0.05, 0.18},
                                    {8.210, 0.03, 0.11}},
                                   0.06};
    return timbre;
}

const BellTimbre& lowBell() {
    static const BellTimbre timbre{{{1.000, 1.00, 1.80}, {2.000, 0.35, 1.20}, {3.010, 0.16, 0.80}, {4.200, 0.07, 0.45}},
                                   0.0};
    return timbre;
}

const BellTimbre& celesta() {
    static const BellTimbre timbre{{{1.000, 1.00, 0.90}, {2.000, 0.25, 0.50}, {3.000, 0.10, 0.30}, {4.070, 0.05, 0.20}},
                                   0.02};
    return timbre;
}

void strikeBell(LoopMix& mix, const BellTimbre& timbre, double frequency, std::size_t start, double loudness,
                Pan pan, int sampleRate) {
    // Each partial is a phasor that turns and shrinks a little every sample.
    std::vector<std::complex<double>> phasors, steps;
    double longest = 0.0;
    for (const Partial& p : timbre.partials) {
        const double f = frequency * p.ratio;
        // Partials near or above half the sample rate would alias, so they are dropped; at 44100
        // Hz the limit is 19845 Hz.
        if (f >= sampleRate * 0.45) continue;
        phasors.emplace_back(p.amplitude, 0.0);
        // The angle sets the pitch and the length sets the decay: after p.decay * sampleRate
        // multiplications the phasor has shrunk to 1/e.
        steps.push_back(std::polar(std::exp(-1.0 / (p.decay * sampleRate)), 2.0 * M_PI * f / sampleRate));
        longest = std::max(longest, p.decay);
    }
    // With every partial dropped, longest stays 0 and the strike adds nothing, not even its click.
    const std::size_t length = static_cast<std::size_t>(longest * 7.0 * sampleRate);  // down by 60 dB
    const double attack = 0.003 * sampleRate;
    Noise noise(static_cast<unsigned>(start * 31 + static_cast<std::size_t>(frequency)));
    const std::size_t clickLength = static_cast<std::size_t>(0.012 * sampleRate);
    double previousNoise = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        double sample = 0.0;
        for (std::size_t k = 0; k < phasors.size(); ++k) {
            // The phasor starts on the real axis, so its imaginary part is a sine that begins at
            // zero.
            sample += phasors[k].imag();
            phasors[k] *= steps[k];
        }
        if (timbre.strike > 0.0 && i < clickLength) {
            // High-passed noise for the hammer's click.
            const double white = noise.next();
            // The difference of neighbouring noise values removes the lows; at the 12 ms cut-off
            // the click has decayed to exp(-4), about 2 percent.
            sample += timbre.strike * (white - previousNoise) * std::exp(-static_cast<double>(i) / (0.003 * sampleRate));
            previousNoise = white;
        }
        const double envelope = std::min(1.0, i / attack);
        mix.add(start + i, static_cast<float>(loudness * envelope * sample), pan);
    }
}
