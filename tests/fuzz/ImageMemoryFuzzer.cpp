// Image decoding from memory, as loadImage does it after reading a file: any bytes, with a
// requested component count chosen by the input's length.
#include <cstdint>
#include <vector>

#include "DecodedPicture.h"
#include "extras/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> contents(data, data + size);
    const int requested = static_cast<int>(size % 5);
    int width = 0, height = 0, stored = 0;
    if (unsigned char* pixels = decodeImage(contents, &width, &height, &stored, requested))
        fuzzing::checkReadAndFree(pixels, width, height, requested != 0 ? requested : stored, size);
    return 0;
}
