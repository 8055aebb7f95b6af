// Sleigh bells: a strap of small jingles shaken once.
#pragma once

#include "LoopMix.h"

#include <cstddef>

// Adds one shake at frame `start`, at `position` between the speakers (0 left, 1 right): a
// burst of tiny bright bells and band-passed noise.
void shakeSleighBells(LoopMix& mix, std::size_t start, double loudness, float position, unsigned seed, int sampleRate);
