#pragma once
// How two frames of the same size differ: in how many pixels (any channel, alpha included), by
// how many levels at most, and where the first differing pixel is.
#include <string>

#include "ffglhost/Image.h"

namespace modulestest {

struct FrameDifference {
    long pixels = 0;
    int largestLevel = 0;
    int firstX = -1;
    int firstY = -1;  // from the bottom, as GL counts rows
    ffglhost::Image::Pixel firstA = {}, firstB = {};
};

// Frames of different sizes differ in every pixel by 255 levels.
FrameDifference compareFrames(const ffglhost::Image& a, const ffglhost::Image& b);
// "3 pixels, up to 1 level, the first at (5, 15): (24, 24, 24, 128) against (23, 23, 24, 127)", or "none".
std::string describe(const FrameDifference& difference);

}  // namespace modulestest
