#include "extras/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Real progressive files have about ten scans; a file of thousands of tiny scans makes the
// decoder pass over the whole picture for each.
constexpr int maxScans = 256;

struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void exitWithError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->exit, 1);
}

// Warnings about damaged data are not printed: the picture is delivered as far as it decodes.
void ignoreMessage(j_common_ptr) {}

void limitScans(j_common_ptr info) {
    const auto* decompressor = reinterpret_cast<j_decompress_ptr>(info);
    if (decompressor->input_scan_number > maxScans) {
        auto* errors = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", maxScans);
        std::longjmp(errors->exit, 1);
    }
}

J_COLOR_SPACE outputSpace(int components) {
    switch (components) {
    case 1: case 2: return JCS_GRAYSCALE;
    case 4: return JCS_EXT_RGBA;
    default: return JCS_RGB;
    }
}

// `count` grey pixels become grey and opaque alpha, in place, from the end.
void addOpaqueAlpha(unsigned char* pixels, size_t count) {
    for (size_t i = count; i-- > 0;) {
        pixels[2 * i] = pixels[i];
        pixels[2 * i + 1] = 255;
    }
}

}  // namespace

// Only plain data lives between setjmp and a longjmp out of the library: nothing to destroy.
unsigned char* decodeJpeg(const unsigned char* data, size_t size, int* width, int* height, int* stored,
                          int requested, bool (*acceptSize)(long long, long long, size_t), const char** failure) {
    // The reason of the last failure, one process-wide text as the other decoders'.
    static char lastMessage[JMSG_LENGTH_MAX];
    ErrorManager errors;
    jpeg_decompress_struct info;
    jpeg_progress_mgr progress;
    unsigned char* volatile pixels = nullptr;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = exitWithError;
    errors.manager.output_message = ignoreMessage;
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        std::snprintf(lastMessage, sizeof lastMessage, "%s", errors.message);
        *failure = lastMessage;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    progress.progress_monitor = limitScans;
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!acceptSize(info.image_width, info.image_height, size)) {
        jpeg_destroy_decompress(&info);
        *failure = "too large";
        return nullptr;
    }
    const int fileComponents = info.num_components >= 3 ? 3 : 1;
    const int delivered = requested != 0 ? requested : fileComponents;
    info.out_color_space = outputSpace(delivered);
    jpeg_start_decompress(&info);
    // Rows as the library writes them (grey for two components), packed.
    const size_t rowBytes = size_t(info.output_width) * size_t(info.output_components);
    pixels = static_cast<unsigned char*>(std::malloc(size_t(info.output_width) * info.output_height * delivered));
    if (pixels == nullptr) {
        jpeg_destroy_decompress(&info);
        *failure = "outofmem";
        return nullptr;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (delivered == 2) addOpaqueAlpha(pixels, size_t(info.output_width) * info.output_height);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    *stored = fileComponents;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}
