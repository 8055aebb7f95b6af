// The turned wooden pedestal the globe sits in, with its gold trims and the greeting.
#pragma once

#include <cairo.h>

// What lies behind the globe: the shadow on the floor and the pedestal's top with the socket.
void paintPedestalBack(cairo_t* cr);

// What lies in front of it: the front of the top around the socket, the turned sides, the
// trims and the greeting in `face`.
void paintPedestalFront(cairo_t* cr, cairo_font_face_t* face);
