// Image files through loadImage: the bytes written to a file, read, decoded, swizzled and
// flipped, with a requested component count chosen by the input's length.
#include <cstdint>

#include "DecodedPicture.h"
#include "ScratchFolder.h"
#include "extras/ImageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::writeScratchFile("picture", data, size);
    const int requested = static_cast<int>(size % 5);
    int width = 0, height = 0, stored = 0;
    if (unsigned char* pixels = loadImage(path.c_str(), &width, &height, &stored, requested))
        fuzzing::checkReadAndFree(pixels, width, height, requested != 0 ? requested : stored, size);
    return 0;
}
