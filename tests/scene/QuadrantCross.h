#pragma once
// Measures the composite's placement from a frame of quadrantInput. The fisheye maps lines
// through the input's centre onto themselves, so the quadrants' edges stay straight lines
// through the centre of the input quad, (960, 688.5) in the offscreen picture. Where and at
// which angle the two lines cross in the output gives the turn, the scale and the push.
#include <string>

#include "ScenePictures.h"

namespace scenetest {

struct CrossMeasurement {
    bool found = false;
    std::string problem;  // why nothing was found
    Placement placement;
    // The turns of the two lines on their own (they agree in a true rotation).
    double verticalDegrees = 0.0;
    double horizontalDegrees = 0.0;
};

CrossMeasurement measureCross(const Image& output);

}  // namespace scenetest
