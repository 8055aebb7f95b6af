/*
 * Reads and writes pictures through stb_image, flipping rows both ways because files store the top
 * row first.
 */
#include "PngFiles.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

namespace ffglhost {

Image readPicture(const std::string& path, std::string& error) {
    int width = 0, height = 0, components = 0;
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever channels the file has, so the buffer holds width * height
    // * 4 bytes.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &components, 4);
    if (pixels == nullptr) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return Image();
    }
    Image image(width, height);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return image;
}

bool writePng(const std::string& path, const Image& image) {
    if (image.isEmpty()) return false;
    // The flip is a setting stb keeps between calls, so it is set before the write that relies on
    // it.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

}  // namespace ffglhost
