#include "extras/PngDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <png.h>

namespace {

struct Reader {
    const unsigned char* data;
    size_t size;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->at) png_error(png, "outofdata");
    std::memcpy(into, reader->data + reader->at, length);
    reader->at += length;
}

// Warnings about damaged ancillary chunks are not printed: the picture decodes without them.
void ignoreWarning(png_structp, png_const_charp) {}

// The message of the last failure, one process-wide text as the other decoders'.
char lastMessage[128];

void keepMessageAndExit(png_structp png, png_const_charp message) {
    std::snprintf(lastMessage, sizeof lastMessage, "%s", message);
    png_longjmp(png, 1);
}

// Deflate makes at most 1032 bytes of one: a picture whose rows (a filter byte and the packed
// samples each) need more than that of the whole file cannot be in it. Interlaced rows need more.
bool fitsInFile(png_structp png, png_infop info, size_t fileSize) {
    constexpr unsigned long long maxInflation = 1032;
    const unsigned long long bitsPerPixel =
        static_cast<unsigned long long>(png_get_bit_depth(png, info)) * png_get_channels(png, info);
    const unsigned long long rowBytes = 1 + (png_get_image_width(png, info) * bitsPerPixel + 7) / 8;
    return rowBytes * png_get_image_height(png, info) <= maxInflation * fileSize;
}

// 8-bit samples, palettes and transparency expanded; returns the components per pixel.
int expandToEightBits(png_structp png, png_infop info) {
    png_set_strip_16(png);
    png_set_packing(png);
    const int colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_read_update_info(png, info);
    return png_get_channels(png, info);
}

}  // namespace

// Only plain data lives between setjmp and a longjmp out of the library: nothing to destroy.
unsigned char* decodePng(const unsigned char* data, size_t size, int* width, int* height, int* stored,
                         bool (*acceptSize)(long long, long long, size_t), const char** failure) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, keepMessageAndExit, ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *failure = "outofmem";
        return nullptr;
    }
    Reader reader{data, size, 0};
    unsigned char* volatile pixels = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(pixels);
        *failure = lastMessage;
        return nullptr;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    // The size is judged below, by the caller's bounds; no chunk may ask for more memory than
    // the file holds. Checksums are not insisted on, as the other decoders have none.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, size);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 columns = png_get_image_width(png, info), rows = png_get_image_height(png, info);
    if (!acceptSize(columns, rows, size) || !fitsInFile(png, info, size)) {
        png_destroy_read_struct(&png, &info, nullptr);
        *failure = "too large";
        return nullptr;
    }
    const int passes = png_set_interlace_handling(png);
    const int components = expandToEightBits(png, info);
    const size_t rowBytes = size_t(columns) * size_t(components);
    pixels = static_cast<unsigned char*>(std::malloc(rowBytes * rows));
    if (pixels == nullptr) {
        png_destroy_read_struct(&png, &info, nullptr);
        *failure = "outofmem";
        return nullptr;
    }
    // Each pass of an interlaced picture adds its pixels to the rows the passes before left.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 row = 0; row < rows; ++row) png_read_row(png, pixels + rowBytes * row, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(columns);
    *height = static_cast<int>(rows);
    *stored = components;
    return pixels;
}
