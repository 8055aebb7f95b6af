#pragma once
// Images in and out of cairo's image surfaces (premultiplied ARGB32 in native byte order, top
// row first).
#include <cairo.h>

#include "media/Image.h"

namespace ffglmedia {

// A new ARGB32 surface of `image`, owned by the caller (cairo_surface_destroy).
cairo_surface_t* surfaceFromImage(const Image& image);
// The pixels of an ARGB32 surface, alpha no longer premultiplied.
Image imageFromSurface(cairo_surface_t* surface);

}  // namespace ffglmedia
