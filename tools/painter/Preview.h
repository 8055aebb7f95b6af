// PNG previews of the pictures, showing them as they appear on stage.
#pragma once

#include <cairo.h>

#include <string>

// The globe picture over a sample video frame warped into the window the way the effect warps
// its input, with a few snowflakes from the strip, blended as the effect blends them.
bool writeGlobePreview(cairo_surface_t* globe, cairo_surface_t* strip, const std::string& path);

// The sprite strip at twice its size over a dark sky.
bool writeStripPreview(cairo_surface_t* strip, const std::string& path);
