/*
 * Checks an Image, encodes it to PNG in memory, then writes the bytes to disk in one go. A failure
 * at one of these steps returns false with a message naming the path.
 */
#include "media/PngFile.h"

#include <errno.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ffglmedia {

namespace {

void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

bool writePng(const std::string& path, const Image& image, std::string& error) {
    const std::string failure = "cannot write PNG " + path + ": ";
    if (image.isEmpty() || image.rgba.size() != size_t(image.width) * image.height * 4) {
        error = failure + "the image is empty";
        return false;
    }
    // The encoder's settings are globals: set once, before threads encode at the same time.
    // Rendered frames are written by the hundred: a fast deflate level over the default 8.
    static std::once_flag configured;
    std::call_once(configured, [] {
        stbi_flip_vertically_on_write(1);
        stbi_write_png_compression_level = 2;
    });
    // Encoding to memory first leaves an existing file at `path` untouched when the encoder fails.
    std::string encoded;
    if (!stbi_write_png_to_func(appendTo, &encoded, image.width, image.height, 4,
                                image.rgba.data(), image.width * 4)) {
        error = failure + "the encoder failed";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = failure + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
    // Kept because fclose may overwrite errno, and a failed fwrite must report its own reason.
    const int writeErrno = errno;
    // fclose comes first in the test so that it also runs after a short write. It flushes buffered
    // bytes, so a full disk may show up only here.
    if (std::fclose(file) != 0 || !written) {
        error = failure + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

}  // namespace ffglmedia
