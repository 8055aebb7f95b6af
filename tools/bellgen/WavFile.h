// Writes a stereo mix as a 16-bit PCM WAV file.
#pragma once

#include "LoopMix.h"

#include <string>

// Scales the mix so that its loudest sample sits at `peak` (of full scale) and writes it.
// False when the file cannot be written.
bool writeWav(const LoopMix& mix, int sampleRate, double peak, const std::string& path);
