/*
 * Paints a glass globe in layers: the dark interior with its translucent window, the rim around
 * it, then reflections. paintGlobeInterior replaces pixels inside the window instead of blending,
 * so it has to come before the other two, whose work there it would wipe out. The rim is drawn
 * sharp from gradients, while the highlights are drawn on separate soft layers, blurred and then
 * composited. Positions are in the picture's coordinates throughout, taken from the layout
 * constants, though a number of radii are fixed pixel values.
 */
#include "GlassGlobe.h"

#include "Layout.h"
#include "SoftLayer.h"

#include <cmath>

using layout::kCentreX;
using layout::kCentreY;
using layout::kGlobeRadius;
using layout::kWindowRadius;

namespace {

constexpr double kDegree = M_PI / 180.0;

// The new sub-path keeps cairo_arc from drawing a line from the end of the previous circle, which
// ringPath and the crescent rely on when they put two circles in one path.
void circlePath(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
}

// The ring between two radii about the globe's centre.
void ringPath(cairo_t* cr, double inner, double outer) {
    // Both circles run the same way round, so the default winding rule would fill the hole. The
    // rule stays set on the context afterwards; paintGlassRim undoes it with its restore.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circlePath(cr, kCentreX, kCentreY, outer);
    circlePath(cr, kCentreX, kCentreY, inner);
}

// A band along the sphere between two radii and two angles (degrees, clockwise from +x).
void arcBandPath(cairo_t* cr, double inner, double outer, double from, double to) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, kCentreX, kCentreY, outer, from * kDegree, to * kDegree);
    // Runs back along the inner radius so that the outline closes into a band. Angles grow
    // clockwise because y points down: 90 is the bottom and 225 the upper left.
    cairo_arc_negative(cr, kCentreX, kCentreY, inner, to * kDegree, from * kDegree);
    cairo_close_path(cr);
}

// Covers the globe plus 40 pixels on each side, which gives the blur room to fade out instead of
// being cut off at the layer's edge.
SoftLayer globeLayer() {
    const int margin = 40;
    const int left = static_cast<int>(kCentreX - kGlobeRadius) - margin;
    const int top = static_cast<int>(kCentreY - kGlobeRadius) - margin;
    const int size = static_cast<int>(2 * kGlobeRadius) + 2 * margin;
    return SoftLayer(left, top, size, size);
}

// A soft band of light along the sphere between two radii and two angles (degrees).
struct GlowBand {
    double inner, outer, from, to;
    double r, g, b, a;
};

// The bands share one layer and one blur, so count must not exceed the array's length and
// differing softness needs separate calls.
void paintGlowBands(cairo_t* cr, const GlowBand* bands, int count, double sigma) {
    SoftLayer layer = globeLayer();
    cairo_t* lc = layer.context();
    for (int i = 0; i < count; ++i) {
        const GlowBand& band = bands[i];
        arcBandPath(lc, band.inner, band.outer, band.from, band.to);
        cairo_set_source_rgba(lc, band.r, band.g, band.b, band.a);
        cairo_fill(lc);
    }
    layer.blur(sigma);
    layer.paintOnto(cr);
}

// Takes the radius in pixels and converts it to a gradient offset, which is right only for a
// pattern that runs from 0 to kGlobeRadius.
void addStop(cairo_pattern_t* p, double radius, double r, double g, double b, double a) {
    cairo_pattern_add_color_stop_rgba(p, radius / kGlobeRadius, r, g, b, a);
}

}  // namespace

void paintGlobeInterior(cairo_t* cr) {
    cairo_save(cr);
    cairo_pattern_t* inside = cairo_pattern_create_linear(0, kCentreY - kGlobeRadius, 0, kCentreY + kGlobeRadius);
    cairo_pattern_add_color_stop_rgb(inside, 0.0, 0.05, 0.09, 0.20);
    cairo_pattern_add_color_stop_rgb(inside, 1.0, 0.10, 0.17, 0.30);
    cairo_set_source(cr, inside);
    // Stops a pixel short of the globe's edge, so the smoothed border of this disc lies beneath
    // the rim.
    circlePath(cr, kCentreX, kCentreY, kGlobeRadius - 1.0);
    cairo_fill(cr);
    cairo_pattern_destroy(inside);

    // The window replaces what is there by the tinted glass, blending into it over the border.
    const double soft = layout::kWindowSoftness;
    cairo_pattern_t* window = cairo_pattern_create_radial(kCentreX, kCentreY, 0, kCentreX, kCentreY,
                                                          kWindowRadius + soft);
    cairo_pattern_add_color_stop_rgba(window, 0.0, 0, 0, 0, 1);
    // The mask is full up to kWindowRadius - soft and zero at kWindowRadius + soft, so it passes
    // one half at kWindowRadius itself.
    cairo_pattern_add_color_stop_rgba(window, (kWindowRadius - soft) / (kWindowRadius + soft), 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(window, 1.0, 0, 0, 0, 0);
    // SOURCE under a mask mixes the old pixel and the tint by the mask's value, alpha included.
    // With OVER the opaque interior would stay behind the tint and the window could not become
    // translucent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, layout::kWindowTint[0], layout::kWindowTint[1], layout::kWindowTint[2],
                          layout::kWindowAlpha);
    cairo_mask(cr, window);
    cairo_pattern_destroy(window);

    // Towards its border the window darkens a little, as the curved glass thickens.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Starts at radius 215, inside which the first stop's zero alpha holds, so the middle of the
    // window stays unshaded.
    cairo_pattern_t* depth = cairo_pattern_create_radial(kCentreX, kCentreY, 215.0, kCentreX, kCentreY, kWindowRadius);
    cairo_pattern_add_color_stop_rgba(depth, 0.0, 0.06, 0.14, 0.32, 0.0);
    cairo_pattern_add_color_stop_rgba(depth, 0.6, 0.06, 0.14, 0.32, 0.07);
    cairo_pattern_add_color_stop_rgba(depth, 1.0, 0.06, 0.14, 0.32, 0.20);
    cairo_set_source(cr, depth);
    circlePath(cr, kCentreX, kCentreY, kWindowRadius);
    cairo_fill(cr);
    cairo_pattern_destroy(depth);
    cairo_restore(cr);
}

void paintGlassRim(cairo_t* cr) {
    cairo_save(cr);
    // Deep blue near the window, paler and brighter towards the edge where the glass is seen
    // at a grazing angle.
    cairo_pattern_t* glass = cairo_pattern_create_radial(kCentreX, kCentreY, 0, kCentreX, kCentreY, kGlobeRadius);
    // Rises from nothing to a bright line within 2.5 pixels, a lip that covers the window's
    // border. The stops from 312 outwards are fixed pixel radii, so a change to the globe's or the
    // window's radius in the layout calls for new numbers here.
    addStop(glass, kWindowRadius - 1.0, 0.75, 0.88, 1.00, 0.0);
    addStop(glass, kWindowRadius + 1.5, 0.75, 0.88, 1.00, 0.85);
    addStop(glass, kWindowRadius + 4.5, 0.05, 0.12, 0.27, 0.80);
    addStop(glass, 312.0, 0.07, 0.17, 0.36, 0.66);
    addStop(glass, 331.0, 0.16, 0.33, 0.60, 0.70);
    addStop(glass, 343.0, 0.40, 0.62, 0.88, 0.85);
    addStop(glass, 349.0, 0.80, 0.92, 1.00, 0.95);
    addStop(glass, 352.5, 0.26, 0.42, 0.64, 1.0);
    addStop(glass, 355.0, 0.02, 0.04, 0.10, 1.0);
    cairo_set_source(cr, glass);
    ringPath(cr, kWindowRadius - 1.0, kGlobeRadius);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);

    // Light from the upper left, shade towards the lower right.
    cairo_pattern_t* light = cairo_pattern_create_linear(kCentreX - 260, kCentreY - 260, kCentreX + 260, kCentreY + 260);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 0.85, 0.93, 1.0, 0.30);
    cairo_pattern_add_color_stop_rgba(light, 0.45, 0.6, 0.8, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 1.0, 0.01, 0.03, 0.10, 0.45);
    cairo_set_source(cr, light);
    ringPath(cr, kWindowRadius + 3.0, kGlobeRadius - 2.0);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
}

void paintGlassHighlights(cairo_t* cr) {
    // The room mirrored dimly in the rim, and the warm wood of the pedestal below it.
    const GlowBand room[] = {{kWindowRadius + 10.0, kGlobeRadius - 8.0, 285.0, 332.0, 0.85, 0.93, 1.0, 0.20},
                             {kWindowRadius + 14.0, kGlobeRadius - 10.0, 158.0, 196.0, 0.85, 0.93, 1.0, 0.13},
                             {kWindowRadius + 8.0, kGlobeRadius - 4.0, 58.0, 122.0, 0.80, 0.52, 0.30, 0.30}};
    paintGlowBands(cr, room, 3, 7.0);
    // The broad reflection of a bright window on the upper left, a crescent along the rim.
    {
        SoftLayer layer = globeLayer();
        cairo_t* lc = layer.context();
        // Even-odd keeps what lies in just one of the circles. The second is shifted by (22, 26),
        // about 34 pixels, and is 3 smaller, so the crescent is about 37 pixels thick at the upper
        // left. The second circle also sticks out at the lower right, where the fade has reached
        // zero and hides it.
        cairo_set_fill_rule(lc, CAIRO_FILL_RULE_EVEN_ODD);
        circlePath(lc, kCentreX, kCentreY, kGlobeRadius - 9.0);
        circlePath(lc, kCentreX + 22.0, kCentreY + 26.0, kGlobeRadius - 12.0);
        cairo_pattern_t* fade = cairo_pattern_create_linear(kCentreX - 250, kCentreY - 250, kCentreX + 40, kCentreY + 40);
        cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(fade, 0.55, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(fade, 1.0, 1, 1, 1, 0.0);
        cairo_set_source(lc, fade);
        cairo_fill(lc);
        cairo_pattern_destroy(fade);
        layer.blur(3.0);
        layer.paintOnto(cr);
    }
    // Panes of that window, faint on the glass over the video.
    {
        SoftLayer layer = globeLayer();
        cairo_t* lc = layer.context();
        // The split radius and the 3 degree step between 222 and 225 leave gaps for the window's
        // bars: the panes span radii 222 to 247 and 253 to 278. They are filled together, so one
        // fade brightens them all outwards.
        const double inner = 222.0, outer = 278.0, split = 250.0;
        arcBandPath(lc, inner, split - 3.0, 204.0, 222.0);
        arcBandPath(lc, inner, split - 3.0, 225.0, 246.0);
        arcBandPath(lc, split + 3.0, outer, 204.0, 222.0);
        arcBandPath(lc, split + 3.0, outer, 225.0, 246.0);
        cairo_pattern_t* fade = cairo_pattern_create_radial(kCentreX, kCentreY, inner, kCentreX, kCentreY, outer);
        cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 0.05);
        cairo_pattern_add_color_stop_rgba(fade, 1.0, 1, 1, 1, 0.40);
        cairo_set_source(lc, fade);
        cairo_fill(lc);
        cairo_pattern_destroy(fade);
        layer.blur(2.0);
        layer.paintOnto(cr);
    }
    // Light passing through the sphere gathers on the lower right inside the rim.
    const GlowBand caustic[] = {{kWindowRadius + 4.0, kWindowRadius + 26.0, 8.0, 62.0, 0.70, 0.92, 1.0, 0.55}};
    paintGlowBands(cr, caustic, 1, 7.0);
    // Thin bright edges where the outer surface catches the light.
    {
        SoftLayer layer = globeLayer();
        cairo_t* lc = layer.context();
        cairo_set_line_cap(lc, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(lc, 3.0);
        cairo_set_source_rgba(lc, 1, 1, 1, 0.75);
        // The right-hand side of the globe; the arc below is a thinner, dimmer one at the lower
        // left.
        cairo_arc(lc, kCentreX, kCentreY, kGlobeRadius - 5.0, -42.0 * kDegree, 24.0 * kDegree);
        cairo_stroke(lc);
        cairo_set_line_width(lc, 2.0);
        cairo_set_source_rgba(lc, 1, 1, 1, 0.45);
        cairo_arc(lc, kCentreX, kCentreY, kGlobeRadius - 6.0, 118.0 * kDegree, 150.0 * kDegree);
        cairo_stroke(lc);
        layer.blur(1.2);
        layer.paintOnto(cr);
    }
    // The sharp glint of the light itself.
    {
        const double angle = 226.0 * kDegree, radius = 318.0;
        const double x = kCentreX + radius * std::cos(angle), y = kCentreY + radius * std::sin(angle);
        // At 226 degrees the glint sits about 221 left of and 229 above the centre. The layer
        // reaches 60 pixels each way, enough for the longest ray of 46 with some room for the
        // blur.
        SoftLayer layer(static_cast<int>(x) - 60, static_cast<int>(y) - 60, 120, 120);
        cairo_t* lc = layer.context();
        cairo_save(lc);
        cairo_translate(lc, x, y);
        // Turns the local x axis along the rim, so the scale that follows flattens the spot
        // towards the centre: 30 along the rim by 16.5 across it.
        cairo_rotate(lc, angle + M_PI / 2);
        cairo_scale(lc, 1.0, 0.55);
        cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 30);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1.0);
        cairo_pattern_add_color_stop_rgba(glow, 0.25, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
        cairo_set_source(lc, glow);
        cairo_arc(lc, 0, 0, 30, 0, 2 * M_PI);
        cairo_fill(lc);
        cairo_pattern_destroy(glow);
        // The rays are placed in picture coordinates and must not inherit the rotation and
        // squeeze.
        cairo_restore(lc);
        // Four faint rays.
        cairo_set_line_cap(lc, CAIRO_LINE_CAP_ROUND);
        // Even rays, at 45 and 225 degrees, are the long ones, so the star stretches from upper
        // left to lower right. Each needs a stroke of its own because its fade runs along its own
        // direction.
        for (int i = 0; i < 4; ++i) {
            const double ray = M_PI / 4 + i * M_PI / 2;
            const double length = (i % 2 == 0) ? 46.0 : 30.0;
            cairo_pattern_t* fade = cairo_pattern_create_linear(x, y, x + length * std::cos(ray), y + length * std::sin(ray));
            cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 0.8);
            cairo_pattern_add_color_stop_rgba(fade, 1.0, 1, 1, 1, 0.0);
            cairo_set_source(lc, fade);
            cairo_set_line_width(lc, 2.0);
            cairo_move_to(lc, x, y);
            cairo_line_to(lc, x + length * std::cos(ray), y + length * std::sin(ray));
            cairo_stroke(lc);
            cairo_pattern_destroy(fade);
        }
        layer.blur(0.8);
        layer.paintOnto(cr);
    }
}
