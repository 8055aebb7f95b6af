// The bell's WAV file: any bytes written to a file and decoded as the bells' sound thread
// decodes it (SDL's WAV reader, then the conversion to 32-bit float). No audio output is opened.
#include <cstdint>

#include "DecodedSound.h"
#include "ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::writeScratchFile("sound.wav", data, size);
    DecodedSound sound;
    DecodedSound::decode(path, sound);
    return 0;
}
