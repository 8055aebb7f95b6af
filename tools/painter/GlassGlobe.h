// The glass sphere: what lies behind its rim, the translucent window, the rim itself and the
// reflections on the glass. Painted in that order, with the snow landscape between the window
// and the rim.
#pragma once

#include <cairo.h>

// Fills the sphere with the dark inside seen through the rim and makes the round window
// translucent, with a soft border.
void paintGlobeInterior(cairo_t* cr);

// The blue glass rim between the window and the sphere's outer edge, lit from the upper left.
void paintGlassRim(cairo_t* cr);

// Reflections and glints on the glass, over the rim and the window's border.
void paintGlassHighlights(cairo_t* cr);
