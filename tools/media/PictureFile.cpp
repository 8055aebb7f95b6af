#include "media/PictureFile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "extras/ImageDecoder.h"

namespace ffglmedia {

// Decoded by the plug-in library's image decoder, which refuses what would harm the process
// (damaged headers, absurd sizes, formats not read), in the decoder's top-down row order.
bool readPicture(const std::string& path, Image& picture, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read picture " + path + ": it cannot be opened";
        return false;
    }
    std::vector<unsigned char> contents{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    int width = 0, height = 0, components = 0;
    unsigned char* pixels = decodeImage(contents, &width, &height, &components, 4);
    if (pixels == nullptr) {
        error = "cannot read picture " + path + ": " + imageDecodeFailure();
        return false;
    }
    picture = Image(width, height);
    const size_t rowBytes = size_t(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(&picture.rgba[size_t(height - 1 - row) * rowBytes], pixels + size_t(row) * rowBytes,
                    rowBytes);
    std::free(pixels);
    return true;
}

}  // namespace ffglmedia
