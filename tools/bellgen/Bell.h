// Struck bells: a sum of inharmonic partials, each dying away on its own.
#pragma once

#include "LoopMix.h"

#include <cstddef>
#include <vector>

struct Partial {
    double ratio;      // frequency over the note's
    double amplitude;
    double decay;      // seconds for the partial to fall to 1/e
};

struct BellTimbre {
    std::vector<Partial> partials;
    double strike;     // loudness of the short noisy click of the hammer
};

// The bright hand bell that plays the tune, the soft low bell of the bass, and a celesta-like
// bell for the chords.
const BellTimbre& handBell();
const BellTimbre& lowBell();
const BellTimbre& celesta();

// Adds one strike of `timbre` at `frequency` Hz, starting at frame `start`, until it has died away.
void strikeBell(LoopMix& mix, const BellTimbre& timbre, double frequency, std::size_t start, double loudness,
                Pan pan, int sampleRate);
