#pragma once
// A moving test picture for demos that need no video file: a soft evening sky with drifting
// glows, a scrolling grid, a row of bouncing bars, and in the middle (where a fisheye
// magnifies) a clock face whose hand turns every five seconds, a ball circling it and the time
// as text. Everything follows from the time alone: the same time gives the same pixels.
#include "media/Image.h"

namespace ffglmedia {

class TestPattern {
public:
    TestPattern(int width, int height) : width(width), height(height) {}

    // The picture `seconds` into the pattern, opaque; empty for a size cairo cannot draw.
    Image frameAt(double seconds) const;

private:
    int width;
    int height;
};

}  // namespace ffglmedia
