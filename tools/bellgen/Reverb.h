// A small stereo room: parallel damped combs into series all-passes for each channel.
#pragma once

#include "LoopMix.h"

// Adds the room's answer to the loop, `wet` loud, as it sounds once the loop has been
// repeating for a while: the tail that runs past the loop's end is heard at its start.
void addReverb(LoopMix& mix, float wet);
