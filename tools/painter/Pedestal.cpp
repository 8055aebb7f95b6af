#include "Pedestal.h"

#include "Greeting.h"
#include "Layout.h"
#include "Random.h"
#include "SoftLayer.h"

#include <cmath>

using layout::kCentreX;

namespace {

// A horizontal ring of radius R appears as an ellipse R * kTilt high: we look slightly down.
constexpr double kTilt = 0.075;

constexpr double kTopY = layout::kPedestalTop + layout::kPedestalTopHalfWidth * kTilt;
constexpr double kTopRadius = layout::kPedestalTopHalfWidth;
constexpr double kSocketRadius = 142.0;

enum class Material { Wood, Gold };

// One turned section: its top and bottom rings (centre heights and radii).
struct Band {
    double top, topRadius, bottom, bottomRadius;
    Material material;
};

constexpr double kBaseRadius = layout::kPedestalBaseHalfWidth;
constexpr double kBaseBottom = layout::kPedestalBottom - kBaseRadius * kTilt;

const Band kBands[] = {
    {kTopY, kTopRadius, kTopY + 16, kTopRadius + 1, Material::Wood},  // collar
    {kTopY + 16, 225, kTopY + 23, 225, Material::Gold},
    {kTopY + 23, 213, kTopY + 32, 211, Material::Wood},  // neck
    {kTopY + 32, 211, 936, 234, Material::Wood},         // body with the greeting
    {936, 246, 946, 248, Material::Gold},
    {946, 256, 962, 264, Material::Wood},  // plinth
    {962, kBaseRadius, kBaseBottom, kBaseRadius, Material::Wood},
};

// Appends an arc of a horizontal ring of the pedestal, as seen, between two angles (clockwise
// from the right; the front is at pi / 2).
void ringArc(cairo_t* cr, double y, double radius, double from, double to) {
    cairo_save(cr);
    cairo_translate(cr, kCentreX, y);
    cairo_scale(cr, radius, radius * kTilt);
    if (to < from)
        cairo_arc_negative(cr, 0, 0, 1, from, to);
    else
        cairo_arc(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
}

// Appends the lower (front) half of a ring, from left to right or back.
void frontArc(cairo_t* cr, double y, double radius, bool leftToRight) {
    if (leftToRight)
        ringArc(cr, y, radius, M_PI, 0);
    else
        ringArc(cr, y, radius, 0, M_PI);
}

void ellipsePath(cairo_t* cr, double y, double radius) {
    cairo_new_sub_path(cr);
    ringArc(cr, y, radius, 0, 2 * M_PI);
}

// The visible front face of a band; its sides flare smoothly from the top ring to the bottom.
void bandPath(cairo_t* cr, const Band& b) {
    const double h = b.bottom - b.top;
    const double flare = b.bottomRadius - b.topRadius;
    cairo_move_to(cr, kCentreX - b.topRadius, b.top);
    cairo_curve_to(cr, kCentreX - b.topRadius, b.top + h * 0.55, kCentreX - b.topRadius - flare * 0.35,
                   b.bottom - h * 0.15, kCentreX - b.bottomRadius, b.bottom);
    frontArc(cr, b.bottom, b.bottomRadius, true);
    cairo_curve_to(cr, kCentreX + b.topRadius + flare * 0.35, b.bottom - h * 0.15, kCentreX + b.topRadius,
                   b.top + h * 0.55, kCentreX + b.topRadius, b.top);
    frontArc(cr, b.top, b.topRadius, false);
    cairo_close_path(cr);
}

// Shading across a round surface lit from the upper left: dark at both edges, a highlight a
// third of the way in, a faint rim light on the right.
cairo_pattern_t* roundShade(double radius, Material material) {
    struct Stop {
        double at, r, g, b;
    };
    static const Stop wood[] = {{0.00, 0.07, 0.025, 0.01}, {0.10, 0.24, 0.10, 0.04}, {0.30, 0.55, 0.27, 0.12},
                                {0.42, 0.44, 0.20, 0.085}, {0.70, 0.27, 0.11, 0.045}, {0.90, 0.20, 0.08, 0.03},
                                {0.955, 0.34, 0.16, 0.07}, {1.00, 0.06, 0.02, 0.01}};
    static const Stop gold[] = {{0.00, 0.22, 0.14, 0.04}, {0.16, 0.62, 0.46, 0.18}, {0.30, 1.00, 0.92, 0.62},
                                {0.42, 0.80, 0.62, 0.26}, {0.72, 0.52, 0.37, 0.12}, {0.92, 0.80, 0.64, 0.30},
                                {1.00, 0.18, 0.11, 0.03}};
    cairo_pattern_t* p = cairo_pattern_create_linear(kCentreX - radius, 0, kCentreX + radius, 0);
    if (material == Material::Wood)
        for (const Stop& stop : wood) cairo_pattern_add_color_stop_rgb(p, stop.at, stop.r, stop.g, stop.b);
    else
        for (const Stop& stop : gold) cairo_pattern_add_color_stop_rgb(p, stop.at, stop.r, stop.g, stop.b);
    return p;
}

// Fine grain running down the turned wood, crowding together towards the edges.
void woodGrain(cairo_t* cr, const Band& b, Random& random) {
    const int lines = 90;
    for (int i = 0; i < lines; ++i) {
        const double angle = -M_PI / 2 + M_PI * (i + random.range(0.1, 0.9)) / lines;
        const double wobble = random.range(1.0, 4.0), phase = random.range(0.0, 6.28);
        const double dark = random.uniform() < 0.75;
        cairo_set_source_rgba(cr, dark ? 0.08 : 0.70, dark ? 0.03 : 0.40, dark ? 0.01 : 0.22,
                              random.range(0.05, dark ? 0.22 : 0.08));
        cairo_set_line_width(cr, random.range(0.6, 2.2) * std::cos(angle) + 0.3);
        const int steps = 24;
        for (int s = 0; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const double y = b.top - 30 + (b.bottom - b.top + 60) * t;
            const double radius = b.topRadius + (b.bottomRadius - b.topRadius) * t;
            const double x = kCentreX + radius * std::sin(angle) + wobble * std::sin(phase + t * 5.0) * std::cos(angle);
            if (s == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
}

// The polished surface reflects the light as a soft upright streak.
void gloss(cairo_t* cr, const Band& b, double strength) {
    const double radius = (b.topRadius + b.bottomRadius) / 2;
    SoftLayer streak(static_cast<int>(kCentreX - radius), static_cast<int>(b.top - 10), static_cast<int>(2 * radius),
                     static_cast<int>(b.bottom - b.top + 40));
    cairo_t* sc = streak.context();
    bandPath(sc, b);
    cairo_clip(sc);
    cairo_rectangle(sc, kCentreX - radius * 0.50, b.top - 20, radius * 0.09, b.bottom - b.top + 60);
    cairo_set_source_rgba(sc, 1.0, 0.92, 0.85, strength);
    cairo_fill(sc);
    cairo_rectangle(sc, kCentreX + radius * 0.62, b.top - 20, radius * 0.035, b.bottom - b.top + 60);
    cairo_set_source_rgba(sc, 1.0, 0.92, 0.85, strength * 0.4);
    cairo_fill(sc);
    streak.blur(radius * 0.03);
    streak.paintOnto(cr);
}

// A thin light line along the top edge and shade along the bottom give the band its bevel.
void bevel(cairo_t* cr, const Band& b) {
    cairo_save(cr);
    bandPath(cr, b);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_new_path(cr);
    frontArc(cr, b.top + 0.8, b.topRadius, true);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.65, b.material == Material::Gold ? 0.7 : 0.28);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.0);
    frontArc(cr, b.bottom - 1.0, b.bottomRadius, true);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paintBand(cairo_t* cr, const Band& b, Random& random) {
    bandPath(cr, b);
    cairo_pattern_t* shade = roundShade((b.topRadius + b.bottomRadius) / 2, b.material);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    if (b.material == Material::Wood) {
        cairo_save(cr);
        bandPath(cr, b);
        cairo_clip(cr);
        woodGrain(cr, b, random);
        cairo_restore(cr);
        gloss(cr, b, 0.30);
    }
    bevel(cr, b);
}

// The flat top of a band that sticks out further than the band above it: the front half of the
// ring between the two; the back half lies behind the band above.
void paintLedge(cairo_t* cr, const Band& b, double aboveRadius) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, b.top, layout::kWidth, b.topRadius);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, b.top, b.topRadius);
    ellipsePath(cr, b.top, aboveRadius);
    cairo_clip(cr);
    cairo_pattern_t* shade = roundShade(b.topRadius, b.material);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgba(cr, 1.0, 0.9, 0.7, b.material == Material::Gold ? 0.25 : 0.12);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The pedestal's polished top, dark wood, brighter towards its front rim.
void topSurface(cairo_t* cr) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, kTopY - kTopRadius * kTilt, 0, kTopY + kTopRadius * kTilt);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, 0.12, 0.05, 0.02);
    cairo_pattern_add_color_stop_rgb(shade, 0.7, 0.24, 0.11, 0.05);
    cairo_pattern_add_color_stop_rgb(shade, 1.0, 0.36, 0.18, 0.08);
    ellipsePath(cr, kTopY, kTopRadius);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

}  // namespace

void paintPedestalBack(cairo_t* cr) {
    // The shadow the whole ornament casts on the floor.
    paintSoftEllipse(cr, kCentreX + 25, layout::kPedestalBottom - 4, kBaseRadius + 55, 26, 0.0, 0.0, 0.0, 0.75, 16.0);
    topSurface(cr);
    // The socket the glass sits in, in its own shade.
    SoftLayer socket(static_cast<int>(kCentreX - kTopRadius), static_cast<int>(kTopY - 40),
                     static_cast<int>(2 * kTopRadius), 80);
    cairo_t* sc = socket.context();
    ellipsePath(sc, kTopY, kSocketRadius + 6);
    cairo_set_source_rgba(sc, 0.02, 0.01, 0.0, 0.9);
    cairo_fill(sc);
    socket.blur(4.0);
    socket.paintOnto(cr);
}

void paintPedestalFront(cairo_t* cr, cairo_font_face_t* face) {
    Random random(2512);
    // From the bottom up, so that each band covers the back of the ledge below it.
    const int count = static_cast<int>(sizeof kBands / sizeof kBands[0]);
    for (int i = count - 1; i >= 0; --i) {
        const Band& b = kBands[i];
        paintBand(cr, b, random);
        if (i > 0 && b.topRadius > kBands[i - 1].bottomRadius + 0.5) paintLedge(cr, b, kBands[i - 1].bottomRadius);
    }

    // The front half of the top around the socket, in front of the glass.
    cairo_save(cr);
    cairo_rectangle(cr, 0, kTopY, layout::kWidth, 100);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, kTopY, kTopRadius);
    ellipsePath(cr, kTopY, kSocketRadius);
    cairo_clip(cr);
    topSurface(cr);
    // The globe's blue glow reflected in the polish.
    cairo_pattern_t* glow = cairo_pattern_create_radial(kCentreX, kTopY, kSocketRadius * 0.9, kCentreX, kTopY, kTopRadius);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 0.45, 0.65, 0.95, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 0.45, 0.65, 0.95, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // Shade where the glass meets the wood.
    {
        SoftLayer contact(static_cast<int>(kCentreX - kTopRadius), static_cast<int>(kTopY - 40),
                          static_cast<int>(2 * kTopRadius), 80);
        cairo_t* cc = contact.context();
        ellipsePath(cc, kTopY, kSocketRadius);
        cairo_set_line_width(cc, 7.0);
        cairo_set_source_rgba(cc, 0.03, 0.01, 0.0, 0.75);
        cairo_stroke(cc);
        contact.blur(2.5);
        contact.paintOnto(cr);
    }
    cairo_restore(cr);
    // Its rounded front rim catches the light.
    cairo_save(cr);
    cairo_new_path(cr);
    frontArc(cr, kTopY - 0.5, kTopRadius - 1.0, true);
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgba(cr, 1.0, 0.82, 0.60, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);

    const Band& body = kBands[3];
    const Cylinder front{kCentreX, (body.topRadius + body.bottomRadius) / 2, kTilt};
    paintGreeting(cr, face, "Merry Christmas", front, (body.top + body.bottom) / 2 + 22, 350.0);
}
