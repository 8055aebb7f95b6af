#include "media/PictureFile.h"

#include <cstring>

#include <stb_image.h>

namespace ffglmedia {

bool readPicture(const std::string& path, Image& picture, std::string& error) {
    int width = 0, height = 0, components = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &components, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        error = "cannot read picture " + path + ": " + (reason != nullptr ? reason : "unknown reason");
        return false;
    }
    picture = Image(width, height);
    const size_t rowBytes = size_t(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(&picture.rgba[size_t(height - 1 - row) * rowBytes], pixels + size_t(row) * rowBytes,
                    rowBytes);
    stbi_image_free(pixels);
    return true;
}

}  // namespace ffglmedia
