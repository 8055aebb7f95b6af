/*
 * Paints the background in two layers: an opaque grey glow over the whole surface, then faint
 * blurred discs added to it. The order matters, as the glow would cover anything painted before
 * it.
 */
#include "Backdrop.h"

#include "Layout.h"
#include "Random.h"
#include "SoftLayer.h"

#include <cmath>

namespace {

void paintVignette(cairo_t* cr) {
    // An ellipse wider than high, so that the top and bottom centre are still mid grey.
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1.2);
    // Pairs of distance from the centre and grey level; blue is raised by 2 percent below. Cairo
    // wants offsets from 0 to 1, so distances are divided by the outer radius: 0.90 becomes 0.75.
    const double stops[][2] = {{0.00, 0.45}, {0.30, 0.44}, {0.50, 0.42}, {0.65, 0.395}, {0.78, 0.365},
                               {0.90, 0.30}, {1.00, 0.22}, {1.07, 0.13}, {1.14, 0.03}, {1.20, 0.0}};
    for (const auto& stop : stops)
        cairo_pattern_add_color_stop_rgb(glow, stop[0] / 1.2, stop[1], stop[1], stop[1] * 1.02);
    // Maps the surface to the pattern: the centre goes to 0,0, and 1150 units sideways or 690 up
    // or down to distance 1. The glow thus reaches black 1380 units to the side and 828 above or
    // below.
    cairo_matrix_t toUnit;
    cairo_matrix_init_scale(&toUnit, 1.0 / 1150.0, 1.0 / 690.0);
    cairo_matrix_translate(&toUnit, -layout::kWidth / 2.0, -layout::kHeight / 2.0);
    cairo_pattern_set_matrix(glow, &toUnit);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

// Soft warm and cool discs, as if fairy lights hung far behind the globe.
void paintDistantLights(cairo_t* cr) {
    SoftLayer lights(0, 0, layout::kWidth, layout::kHeight);
    cairo_t* lc = lights.context();
    Random random(1225);
    // 34 is the number of tries, not of discs. A skipped try draws only its position from the
    // generator, so changing the conditions below also changes the discs that follow.
    for (int i = 0; i < 34; ++i) {
        const double x = random.range(40.0, layout::kWidth - 40.0);
        const double y = random.range(30.0, layout::kHeight - 120.0);
        // Keep them clear of the globe and the pedestal.
        if (std::hypot(x - layout::kCentreX, y - layout::kCentreY) < layout::kGlobeRadius + 60.0) continue;
        if (std::fabs(x - layout::kCentreX) < 360.0 && y > 700.0) continue;
        const double radius = random.range(14.0, 46.0);
        const bool warm = random.uniform() < 0.8;
        const double strength = random.range(0.04, 0.11);
        cairo_pattern_t* disc = cairo_pattern_create_radial(x, y, 0, x, y, radius);
        if (warm) {
            cairo_pattern_add_color_stop_rgba(disc, 0.0, 1.0, 0.78, 0.45, strength);
            cairo_pattern_add_color_stop_rgba(disc, 0.8, 1.0, 0.72, 0.40, strength * 0.8);
            cairo_pattern_add_color_stop_rgba(disc, 1.0, 1.0, 0.70, 0.38, 0.0);
        } else {
            cairo_pattern_add_color_stop_rgba(disc, 0.0, 0.65, 0.80, 1.0, strength);
            cairo_pattern_add_color_stop_rgba(disc, 0.8, 0.60, 0.76, 1.0, strength * 0.8);
            cairo_pattern_add_color_stop_rgba(disc, 1.0, 0.58, 0.74, 1.0, 0.0);
        }
        cairo_set_source(lc, disc);
        cairo_arc(lc, x, y, radius, 0, 2 * M_PI);
        cairo_fill(lc);
        cairo_pattern_destroy(disc);
    }
    lights.blur(2.5);
    // Adding makes the discs brighten the grey, never darken it.
    lights.paintOnto(cr, 1.0, CAIRO_OPERATOR_ADD);
}

}  // namespace

void paintBackdrop(cairo_t* cr) {
    paintVignette(cr);
    paintDistantLights(cr);
}
