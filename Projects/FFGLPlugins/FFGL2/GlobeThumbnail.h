#pragma once
// The picture FFGL 2 hosts show of Frostmirth in their browsers: the globe picture cut to 4:3
// around the globe and its pedestal, shrunk by averaging areas.
#include "ffgl/FFGL.h"

namespace frostmirth {

constexpr FFUInt32 kThumbnailWidth = 160;
constexpr FFUInt32 kThumbnailHeight = 120;

// The 1280 × 960 pixels from (320, 64) of the 1920 × 1080 globe picture, each 8 × 8 block one
// pixel, averaged with its colours weighted by their alpha (so that the window's translucent
// glass keeps its tint at the edge of the globe) and written with straight alpha: 160 × 120
// native 0xRRGGBBAA words, rows top first. False when the picture does not unpack.
bool drawGlobeThumbnail(FFUInt32* pixels);

}  // namespace frostmirth
