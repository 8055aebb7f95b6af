#pragma once
// PNG files of Images, encoded by stb_image_write.
//
// This library compiles its own file-local copy of the encoder (STB_IMAGE_WRITE_STATIC):
// stb keeps settings such as its flip flag in globals, and another copy linked into the same
// executable may set them differently.
#include <string>

#include "media/Image.h"

namespace ffglmedia {

// Writes `image` upright (its row 0 becomes the file's last row), replacing `path`. False with
// `error` set ("cannot write PNG out/a.png: No such file or directory") on failure, and for an
// empty image.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace ffglmedia
