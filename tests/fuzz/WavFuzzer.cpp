// The bell's WAV file: any bytes written to a file and decoded as the bells' sound thread
// decodes it (SDL's WAV reader, then the conversion to 32-bit float). A file that decodes is
// then played as the effect plays it, through the looped sound on SDL's dummy output: made,
// played, stopped, played again and destroyed, which waits for the sound thread to close it.
#include <stdlib.h>

#include <cstdint>

#include "DecodedSound.h"
#include "LoopedSound.h"
#include "ScratchFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::writeScratchFile("sound.wav", data, size);
    DecodedSound sound;
    if (!DecodedSound::decode(path, sound)) return 0;
    LoopedSound bells(path);
    bells.play();
    bells.stop();
    bells.play();
    return 0;
}
