// stb_image, built here from Debian's stb_image.h rather than taken from libstb, which is
// compiled with its internal asserts on: a damaged JPEG there aborts the process. Static, so
// that libstb's copy (which still serves stb_image_write) does not clash.
#include "extras/ImageDecoder.h"

#include "extras/JpegDecoder.h"
#include "extras/PngDecoder.h"
#include "util/Debug.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ASSERT(x) ((void)0)
// PNGs go to libpng (PngDecoder.h). Photoshop, Softimage and Radiance pictures are not read: this version's decoders of them
// convert out-of-range floats to integers, convert from a null buffer on a bad packet and loop
// forever on a zero run, and no video effect is handed such files.
#define STBI_NO_PSD
#define STBI_NO_PNG
#define STBI_NO_PIC
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS (1 << 14)
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Pictures declare their size in a header that need not have any pixels behind it, and the
// decoder allocates and fills what the header says before it finds the data missing. Refused:
// more than 64 Mi pixels (8192 x 8192: beyond any video frame), and more pixels than the file
// could describe, at 16384 pixels per byte of file (deflate and LZW reach about 8000 for
// one-bit pictures, run-length coding 64, uncompressed data 8 at most).
constexpr long long maxPixels = 1LL << 26;
constexpr long long maxPixelsPerFileByte = 1LL << 14;

const char* lastFailure = "";

unsigned char* failed(const char* reason) {
    lastFailure = reason;
    QV::debugPrint("STB error: %s\n", reason);
    return nullptr;
}

bool startsWith(const std::vector<unsigned char>& data, const char* signature, size_t length) {
    return data.size() >= length && std::memcmp(data.data(), signature, length) == 0;
}

// The name of a format that is not read, when `data` begins like one.
const char* unreadFormat(const std::vector<unsigned char>& data) {
    if (startsWith(data, "8BPS", 4)) return "Photoshop (PSD) pictures are not read";
    if (startsWith(data, "\x53\x80\xF6\x34", 4)) return "Softimage (PIC) pictures are not read";
    if (startsWith(data, "#?RADIANCE\n", 11) || startsWith(data, "#?RGBE\n", 7))
        return "Radiance (HDR) pictures are not read";
    return nullptr;
}

// stb_image takes a file for a JPEG when it begins with FF, any number of FF fill bytes, D8;
// such files go to libjpeg-turbo instead (see JpegDecoder.h), and stb_image sees none. The
// offset of the start marker (the FF before D8), which libjpeg-turbo wants first, or npos.
size_t jpegStart(const std::vector<unsigned char>& data) {
    size_t at = 0;
    if (data.empty() || data[0] != 0xFF) return std::string::npos;
    while (at < data.size() && data[at] == 0xFF) ++at;
    return at < data.size() && data[at] == 0xD8 ? at - 1 : std::string::npos;
}

// This decoder parses the numbers of a PNM header into an int without a bound, so a long run of
// digits overflows it. The header is read the way it reads it (white space and # comments
// between the numbers); any of width, height and maximum value past 65535 is refused, as each
// would be once read (16384 per side, 65535 at most).
bool hasOverlongPnmNumber(const std::vector<unsigned char>& data) {
    if (data.size() < 2 || data[0] != 'P' || (data[1] != '5' && data[1] != '6')) return false;
    size_t at = 2;
    const auto byteAt = [&](size_t i) -> int { return i < data.size() ? data[i] : -1; };
    for (int number = 0; number < 3; ++number) {
        for (;;) {
            while (byteAt(at) == ' ' || (byteAt(at) >= '\t' && byteAt(at) <= '\r')) ++at;
            if (byteAt(at) != '#') break;
            while (byteAt(at) != -1 && byteAt(at) != '\n' && byteAt(at) != '\r') ++at;
        }
        long value = 0;
        for (; byteAt(at) >= '0' && byteAt(at) <= '9'; ++at) {
            value = value * 10 + (byteAt(at) - '0');
            if (value > 65535) return true;
        }
    }
    return false;
}

bool isPng(const std::vector<unsigned char>& data) {
    return startsWith(data, "\x89PNG\r\n\x1A\n", 8);
}

bool isAcceptedSize(long long width, long long height, size_t fileSize) {
    return width <= STBI_MAX_DIMENSIONS && height <= STBI_MAX_DIMENSIONS && width * height <= maxPixels &&
           width * height <= maxPixelsPerFileByte * static_cast<long long>(fileSize);
}

// Why `data` is refused before stb_image reads more than its header, or null. Leaves the size
// the header declares in width and height.
const char* refusal(const std::vector<unsigned char>& data, int* width, int* height) {
    if (const char* format = unreadFormat(data)) return format;
    if (hasOverlongPnmNumber(data)) return "too large";
    // A header the decoder does not understand leaves the failure and its reason to the decoder,
    // which stops at the same header (the reason here would be that of the last format tried).
    int components = 0;
    if (!stbi_info_from_memory(data.data(), static_cast<int>(data.size()), width, height, &components))
        return nullptr;
    return isAcceptedSize(*width, *height, data.size()) ? nullptr : "too large";
}

// Pictures are decoded as stored and converted after where the decoder does not convert: its
// conversion of the 16-bit samples of a PNM treats them as 8-bit and then reads twice what it made.
unsigned char* converted(unsigned char* pixels, int width, int height, int stored, int requested) {
    if (pixels == nullptr || requested == 0 || requested == stored) return pixels;
    return stbi__convert_format(pixels, stored, requested, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

}  // namespace

unsigned char* decodeImage(const std::vector<unsigned char>& contents, int* width, int* height, int* stored,
                           int requested) {
    if (const size_t start = jpegStart(contents); start != std::string::npos) {
        const char* reason = nullptr;
        unsigned char* pixels = decodeJpeg(contents.data() + start, contents.size() - start, width, height, stored,
                                           requested, isAcceptedSize, &reason);
        return pixels != nullptr ? pixels : failed(reason);
    }
    if (isPng(contents)) {
        const char* reason = nullptr;
        unsigned char* pixels = decodePng(contents.data(), contents.size(), width, height, stored, isAcceptedSize, &reason);
        if (pixels == nullptr) return failed(reason);
        pixels = converted(pixels, *width, *height, *stored, requested);
        return pixels != nullptr ? pixels : failed(stbi_failure_reason());
    }
    if (const char* reason = refusal(contents, width, height))
        return failed(reason);
    const bool pnm = contents.size() >= 2 && contents[0] == 'P' && (contents[1] == '5' || contents[1] == '6');
    unsigned char* pixels = stbi_load_from_memory(contents.data(), static_cast<int>(contents.size()), width, height,
                                                  stored, pnm ? 0 : requested);
    if (pixels != nullptr && (*width <= 0 || *height <= 0)) {
        std::free(pixels);
        return failed("no pixels");
    }
    if (pnm) pixels = converted(pixels, *width, *height, *stored, requested);
    return pixels != nullptr ? pixels : failed(stbi_failure_reason());
}

const char* imageDecodeFailure() {
    return lastFailure;
}

