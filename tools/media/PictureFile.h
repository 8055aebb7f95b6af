#pragma once
// Pictures in any format stb_image decodes (PNG, JPEG, BMP, GIF's first frame, TGA, PSD, HDR,
// PNM), read through Debian's libstb. The rows are turned here: stb's flip setting is shared
// by every user of that library in the process, so it is left at its default (no flip), which
// this code expects. A host reads its pictures before it loads plug-ins, which might change it.
#include <string>

#include "media/Image.h"

namespace ffglmedia {

// The picture as RGBA, row 0 the bottom row. False with `error` set ("cannot read picture
// a.png: can't fopen") when the file cannot be read or decoded.
bool readPicture(const std::string& path, Image& picture, std::string& error);

}  // namespace ffglmedia
