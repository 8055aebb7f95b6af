#pragma once
// PNG pictures in and out of the tool, in the host library's row order (bottom row first).
#include <string>

#include "ffglhost/Image.h"

namespace ffglhost {

// Any picture stb_image decodes, as RGBA; an empty image with `error` set on failure.
Image readPicture(const std::string& path, std::string& error);
bool writePng(const std::string& path, const Image& image);

}  // namespace ffglhost
