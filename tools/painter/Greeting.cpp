/*
 * Draws a line of text as if it were printed around an upright cylinder. The text is scaled to the
 * wanted width and turned into a flat outline, whose points are then bent onto the cylinder. The
 * outline is filled three times: as a blurred shadow, as a blurred glow and last as sharp letters.
 */
#include "Greeting.h"

#include "SoftLayer.h"

#include <cmath>

namespace {

// Moves a point of the flat text onto the cylinder: x becomes an angle around it, and the
// ring the point lies on curves upwards towards the sides.
void wrap(const Cylinder& c, double& x, double& y) {
    // Distance along the flat text becomes arc length. With radius 222.5 and tilt 0.075, a point
    // 175 right of the centre gets 0.787 rad, lands 157.5 right of it and rises by 4.9.
    const double angle = (x - c.centreX) / c.radius;
    x = c.centreX + c.radius * std::sin(angle);
    y += c.radius * c.tilt * (std::cos(angle) - 1.0);
}

void wrappedTextPath(cairo_t* cr, cairo_font_face_t* face, const char* text, const Cylinder& cylinder,
                     double baseline, double width) {
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, 100.0);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // One measurement at size 100 gives the scale; the text needs a non-zero advance.
    const double size = 100.0 * width / extents.x_advance;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text, &extents);
    cairo_new_path(cr);
    cairo_move_to(cr, cylinder.centreX - extents.x_advance / 2.0, baseline);
    cairo_text_path(cr, text);
    cairo_path_t* flat = cairo_copy_path(cr);
    cairo_new_path(cr);
    // A header's length counts the header itself, so its points are entries 1 to length - 1; a
    // close has length 1 and no points.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        cairo_path_data_t* d = &flat->data[i];
        for (int p = 1; p < d->header.length; ++p) wrap(cylinder, d[p].point.x, d[p].point.y);
    }
    // Gives the caller its own font back. The path is not part of the saved state, so it can be
    // appended afterwards.
    cairo_restore(cr);
    cairo_append_path(cr, flat);
    cairo_path_destroy(flat);
}

}  // namespace

void paintGreeting(cairo_t* cr, cairo_font_face_t* face, const char* text, const Cylinder& cylinder,
                   double baseline, double width) {
    const int left = static_cast<int>(cylinder.centreX - cylinder.radius) - 20;
    const int top = static_cast<int>(baseline) - 140;
    const int layerWidth = static_cast<int>(2 * cylinder.radius) + 40;
    // A dark, soft shadow below the letters sets them off the wood.
    {
        SoftLayer shadow(left, top, layerWidth, 200);
        cairo_t* sc = shadow.context();
        cairo_translate(sc, 1.5, 3.0);
        wrappedTextPath(sc, face, text, cylinder, baseline, width);
        cairo_set_source_rgba(sc, 0.06, 0.02, 0.0, 0.85);
        cairo_fill(sc);
        shadow.blur(2.5);
        shadow.paintOnto(cr);
    }
    // A faint glow around them, as if they caught the light.
    {
        SoftLayer glow(left, top, layerWidth, 200);
        cairo_t* gc = glow.context();
        wrappedTextPath(gc, face, text, cylinder, baseline, width);
        cairo_set_source_rgba(gc, 1.0, 0.92, 0.80, 0.35);
        cairo_fill(gc);
        glow.blur(6.0);
        glow.paintOnto(cr);
    }
    wrappedTextPath(cr, face, text, cylinder, baseline, width);
    cairo_pattern_t* white = cairo_pattern_create_linear(0, baseline - 70, 0, baseline + 20);
    cairo_pattern_add_color_stop_rgb(white, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(white, 0.6, 0.97, 0.96, 0.95);
    cairo_pattern_add_color_stop_rgb(white, 1.0, 0.88, 0.86, 0.84);
    cairo_set_source(cr, white);
    cairo_fill(cr);
    cairo_pattern_destroy(white);
}
