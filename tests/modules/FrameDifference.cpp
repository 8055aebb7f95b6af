/*
 * Compares two pictures pixel by pixel and puts the result into words for a test's message. The
 * comparison keeps running totals and the place and colours of the first difference in row order,
 * which the text then quotes.
 */
#include "FrameDifference.h"

#include <algorithm>
#include <cstdlib>

namespace modulestest {

namespace {

std::string text(const ffglhost::Image::Pixel& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

}  // namespace

FrameDifference compareFrames(const ffglhost::Image& a, const ffglhost::Image& b) {
    FrameDifference difference;
    if (a.width != b.width || a.height != b.height) {
        // No pixel is looked at here, so the first position stays (-1, -1). The cast to long comes
        // before the product.
        difference.pixels = std::max(long(a.width) * a.height, long(b.width) * b.height);
        difference.largestLevel = 255;
        return difference;
    }
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int level = 0;
        // A pixel counts by its worst channel, not by the sum.
        for (size_t c = 0; c < 4; ++c) level = std::max(level, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (level == 0) continue;
        if (difference.pixels++ == 0) {
            // At width 4, byte 24 is pixel 6, so x is 2 and y is 1.
            difference.firstX = int(i / 4 % size_t(a.width));
            difference.firstY = int(i / 4 / size_t(a.width));
            difference.firstA = a.pixel(difference.firstX, difference.firstY);
            difference.firstB = b.pixel(difference.firstX, difference.firstY);
        }
        difference.largestLevel = std::max(difference.largestLevel, level);
    }
    return difference;
}

std::string describe(const FrameDifference& difference) {
    if (difference.pixels == 0) return "none";
    return std::to_string(difference.pixels) + " pixels, up to " + std::to_string(difference.largestLevel) +
           " levels, the first at (" + std::to_string(difference.firstX) + ", " + std::to_string(difference.firstY) +
           "): " + text(difference.firstA) + " against " + text(difference.firstB);
}

}  // namespace modulestest
