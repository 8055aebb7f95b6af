// The full-frame picture of the snow globe laid over the video.
#pragma once

#include <cairo.h>

// Paints the globe picture onto a new 1920x1080 ARGB32 surface, which the caller destroys.
// Opaque everywhere except the round window, which lets about 70 % of what lies below through.
cairo_surface_t* paintGlobePicture(cairo_font_face_t* greetingFace);
