#pragma once
// PNG files of Images, encoded by libpng; safe to call from several threads at once.
#include <string>

#include "media/Image.h"

namespace ffglmedia {

// Writes `image` upright (its row 0 becomes the file's last row), replacing `path`. False with
// `error` set ("cannot write PNG out/a.png: No such file or directory") on failure, and for an
// empty image.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace ffglmedia
