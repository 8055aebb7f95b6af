// The dark vignette behind the globe.
#pragma once

#include <cairo.h>

// Fills the whole picture, opaque: grey in the middle fading to black in the corners, with a
// few faint out-of-focus lights.
void paintBackdrop(cairo_t* cr);
