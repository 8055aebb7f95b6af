// The bell's WAV file: any bytes written to a file and loaded as LoopedSound does it (SDL's WAV
// reader, then the conversion to 32-bit float). No audio output is opened.
#include <cstdint>

#include "LoopedSound.h"
#include "ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::writeScratchFile("sound.wav", data, size);
    LoopedSound::load(path);
    return 0;
}
