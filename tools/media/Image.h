#pragma once
// The media pieces trade in the host library's picture: width x height pixels of 8-bit RGBA,
// tightly packed, row 0 the bottom row (the order glReadPixels gives).
#include "ffglhost/Image.h"

namespace ffglmedia {

using ffglhost::Image;

}  // namespace ffglmedia
