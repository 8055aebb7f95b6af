/*
 * Checks a frame size against a limit per side and one on total pixels, wording the refusal for
 * the caller.
 */
#include "media/RenderBounds.h"

namespace ffglmedia {

bool frameFits(long long width, long long height, const std::string& what, std::string& error) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Sides are checked first, so only bounded values are multiplied below.
    if (width > largestSide || height > largestSide) {
        error = what + " is " + size + ": frames of at most " + std::to_string(largestSide) +
                " pixels a side are rendered";
        return false;
    }
    const long long pixels = width * height;
    if (pixels > mostFramePixels) {
        // Four bytes per pixel, rounded down: 1920x1080 is 8294400 bytes, given as 7 MiB.
        error = what + " is " + size + ", " + std::to_string(pixels * 4 / (1024 * 1024)) +
                " MiB a frame: frames of at most " + std::to_string(mostFramePixels) + " pixels (" +
                std::to_string(mostFramePixels * 4 / (1024 * 1024)) + " MiB) are rendered";
        return false;
    }
    return true;
}

}  // namespace ffglmedia
