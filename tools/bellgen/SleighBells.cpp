/*
 * Synthesises one shake of sleigh bells and adds it to the loop. A seeded generator first draws
 * the pitch, delay, decay and pan of each jingle, which is rendered as two decaying sines. The
 * same generator then supplies the noise for the rattle, shaped by BandPass. Results depend on the
 * order of the draws, so adding or moving one changes the sound of every seed.
 */
#include "SleighBells.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace {

// A two-pole band-pass filter (constant peak gain).
class BandPass {
public:
    BandPass(double centre, double q, int sampleRate) {
        // A higher q gives a smaller alpha and so a narrower band; everything is divided by a0 so
        // that the recursion needs no factor on y.
        const double w = 2.0 * M_PI * centre / sampleRate, alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
        b0 = alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        // The numerator is b0, 0, -b0, which is why x1 has no term here. Calls must follow sample
        // order, since each one shifts the history.
        const double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace

void shakeSleighBells(LoopMix& mix, std::size_t start, double loudness, float position, unsigned seed, int sampleRate) {
    Noise random(seed);
    const Pan pan(position);
    // The jingles of the strap, each struck a moment apart as the strap swings.
    const int jingles = 9;
    for (int j = 0; j < jingles; ++j) {
        // next() + 1 lies in [0, 2), so the pitch falls between 4200 and 7800 Hz; a draw of 0
        // gives 6000 Hz.
        const double frequency = 4200.0 + 3600.0 * (random.next() + 1.0) / 2.0;
        const double delay = 0.028 * (random.next() + 1.0) / 2.0;
        const double decay = 0.025 + 0.03 * (random.next() + 1.0) / 2.0;
        const Pan jinglePan(static_cast<float>(position + 0.15 * random.next()));
        const std::size_t offset = static_cast<std::size_t>(delay * sampleRate);
        // Seven decay times bring the ring down to exp(-7), about a thousandth, so the cut is not
        // heard.
        const std::size_t length = static_cast<std::size_t>(decay * 7.0 * sampleRate);
        for (std::size_t i = 0; i < length; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double ring = std::sin(2.0 * M_PI * frequency * t) + 0.4 * std::sin(2.0 * M_PI * frequency * 1.48 * t);
            // A ramp of 0.8 ms softens the onset.
            const double attack = std::min(1.0, t / 0.0008);
            mix.add(start + offset + i, static_cast<float>(loudness * 0.045 * attack * std::exp(-t / decay) * ring),
                    jinglePan);
        }
    }
    // The rattle of the strap itself.
    BandPass band(6500.0, 1.4, sampleRate);
    // By 90 ms the 22 ms decay has brought the rattle to about 2 percent.
    const std::size_t length = static_cast<std::size_t>(0.09 * sampleRate);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.022);
        mix.add(start + i, static_cast<float>(loudness * 0.22 * envelope * band(random.next())), pan);
    }
}
