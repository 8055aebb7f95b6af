// Lettering set on the round front of the pedestal.
#pragma once

#include <cairo.h>

struct Cylinder {
    double centreX;
    double radius;   // half width of the pedestal where the text sits
    double tilt;     // vertical radius of a horizontal ring over its horizontal radius
};

// Sets `text` in white, `width` wide before the wrap and centred on the front of the cylinder,
// its baseline at the front at `baseline`; the letters follow the curve of the surface.
void paintGreeting(cairo_t* cr, cairo_font_face_t* face, const char* text, const Cylinder& cylinder,
                   double baseline, double width);
