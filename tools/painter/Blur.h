// Gaussian-like blur of a cairo image surface.
#pragma once

#include <cairo.h>

// Blurs an ARGB32 or A8 surface in place with three box passes per axis approximating a
// Gaussian of the given standard deviation in pixels. Pixels beyond the edges count as
// transparent. Every channel is treated alike, so premultiplied colour stays premultiplied.
void blurSurface(cairo_surface_t* surface, double sigma);
