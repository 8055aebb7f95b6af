// The snowy hills with two fir trees that fill the lower part of the globe.
#pragma once

#include <cairo.h>

// Paints the hills and trees inside the sphere, opaque, over the window's lower part; the
// window stays clear above the crest (lowest at layout::kSnowLine).
void paintSnowLandscape(cairo_t* cr);
