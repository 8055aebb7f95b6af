#include "media/PngFile.h"

#include <errno.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace ffglmedia {

namespace {

void appendTo(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void flushNothing(png_structp) {}

[[noreturn]] void abandon(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports an error by a long jump back into this function, which therefore holds
// nothing with a destructor of its own. Rendered frames are written by the hundred: zlib's
// fastest level with the Sub filter on every row takes a quarter of the time that trying each
// filter on each row does, for files of about the same size.
bool encode(png_bytepp rows, int width, int height, std::string* encoded) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, abandon, ignoreWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, encoded, appendTo, flushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const Image& image, std::string& error) {
    const std::string failure = "cannot write PNG " + path + ": ";
    if (image.isEmpty() || image.rgba.size() != size_t(image.width) * image.height * 4) {
        error = failure + "the image is empty";
        return false;
    }
    std::vector<png_bytep> rows(size_t(image.height));
    const size_t stride = size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(image.rgba.data() + stride * size_t(image.height - 1 - y));
    std::string encoded;
    if (!encode(rows.data(), image.width, image.height, &encoded)) {
        error = failure + "the encoder failed";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = failure + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
    const int writeErrno = errno;
    if (std::fclose(file) != 0 || !written) {
        error = failure + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

}  // namespace ffglmedia
