/*
 * Draws an animated test picture with cairo as a function of time alone, so frames can be made in
 * any order and repeated. frameAt() creates the surface and calls the draw functions from back to
 * front: sky, glows, grid, bars, clock, ball, time. Their sizes mostly scale with `unit`, the
 * shorter side, and positions are in cairo's coordinates, with y pointing down.
 */
#include "media/TestPattern.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "media/CairoImage.h"
#include "media/SansFont.h"

namespace ffglmedia {

namespace {

constexpr double kTau = 6.283185307179586;

struct Rgb {
    double r, g, b;
};

// hue in turns (0 .. 1), saturation and value 0 .. 1.
Rgb hsv(double hue, double saturation, double value) {
    // Dropping the whole turns lets callers pass hues beyond 1: 1.03 acts as 0.03. The result is
    // scaled to six sectors; 0.62 gives 3.72, so sector 3 with f = 0.72.
    const double h = (hue - std::floor(hue)) * 6;
    const double f = h - std::floor(h);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f),
                 t = value * (1 - saturation * (1 - f));
    // The remainder catches a tiny negative hue that rounds up to exactly 6.
    switch (int(h) % 6) {
        case 0: return {value, t, p};
        case 1: return {q, value, p};
        case 2: return {p, value, t};
        case 3: return {p, q, value};
        case 4: return {t, p, value};
        default: return {value, p, q};
    }
}

void addStop(cairo_pattern_t* pattern, double offset, Rgb colour, double alpha = 1) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, alpha);
}

// Fills the current path and takes over the caller's reference to the pattern, which must not be
// used afterwards.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void drawSky(cairo_t* cr, double t, int width, int height) {
    // The hues swing by 0.03 either way, over about 31 seconds.
    const double drift = 0.03 * std::sin(t * 0.2);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    addStop(sky, 0, hsv(0.62 + drift, 0.75, 0.22));
    addStop(sky, 0.55, hsv(0.76 + drift, 0.45, 0.45));
    addStop(sky, 1, hsv(0.07 + drift, 0.55, 0.95));
    cairo_rectangle(cr, 0, 0, width, height);
    fillWith(cr, sky);
}

void drawGlows(cairo_t* cr, double t, int width, int height, double unit) {
    for (int i = 0; i < 7; ++i) {
        // Speed and phase differ per glow, so they do not move in step. Centres stay between 8%
        // and 92% of the width.
        const double x = width * (0.5 + 0.42 * std::sin(t * (0.13 + 0.04 * i) + i * 1.7));
        const double y = height * (0.5 + 0.36 * std::cos(t * (0.11 + 0.03 * i) + i * 2.3));
        const double radius = unit * (0.16 + 0.03 * (i % 4));
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
        const Rgb colour = hsv(0.9 + 0.13 * i, 0.55, 1);
        addStop(glow, 0, colour, 0.38);
        // The same colour at zero alpha makes the glow fade out at its rim without a visible edge.
        addStop(glow, 1, colour, 0);
        cairo_arc(cr, x, y, radius, 0, kTau);
        fillWith(cr, glow);
    }
}

void drawGrid(cairo_t* cr, double t, int width, int height, double unit) {
    const double step = unit / 10;
    // With unit 720 the step is 72 pixels and the lines move 36 pixels a second, wrapping every 2
    // seconds. A wrap is invisible because the lines are one step apart.
    const double offset = std::fmod(t * step * 0.5, step);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_set_line_width(cr, std::fmax(1, unit / 400));
    // Starting one step early keeps the left edge covered while the offset grows.
    for (double x = offset - step; x < width; x += step) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, height);
    }
    // This remainder puts a line at mid height: 360 is 5 steps of 72, so the lines start at 0.
    for (double y = std::fmod(height * 0.5, step); y < height; y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, width, y);
    }
    cairo_stroke(cr);
}

void drawBars(cairo_t* cr, double t, int width, int height, double unit) {
    const int count = 16;
    const double slot = double(width) / count;
    const double barWidth = slot * 0.62;
    for (int i = 0; i < count; ++i) {
        // The product of sine and cosine lies within -1 .. 1, so swing lies within 0 .. 1 and a
        // bar is 0.05 to 0.27 units high. At t = 0 the first bar has swing 0.5, so 0.16 units.
        const double swing = 0.5 + 0.5 * std::sin(t * 2.1 + i * 0.7) * std::cos(t * 0.9 + i * 0.3);
        const double barHeight = unit * (0.05 + 0.22 * swing);
        const double x = slot * i + (slot - barWidth) / 2, top = height - barHeight;
        const double r = barWidth / 2;
        cairo_new_sub_path(cr);
        // From half a turn to a full turn the arc runs over the top, as y points down, and forms
        // the bar's round cap from left to right.
        cairo_arc(cr, x + r, top + r, r, kTau / 2, kTau);
        cairo_line_to(cr, x + barWidth, height);
        cairo_line_to(cr, x, height);
        cairo_close_path(cr);
        const Rgb colour = hsv(double(i) / count + t * 0.02, 0.7, 1);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, height);
        addStop(fill, 0, colour, 0.95);
        addStop(fill, 1, colour, 0.35);
        fillWith(cr, fill);
    }
}

void drawClock(cairo_t* cr, double t, double cx, double cy, double unit) {
    const double radius = unit * 0.26;
    cairo_arc(cr, cx, cy, radius, 0, kTau);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.1, 0.35);
    // Keeps the circle's path, which the stroke below uses for the rim.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, unit / 150);
    cairo_stroke(cr);

    for (int tick = 0; tick < 60; ++tick) {
        const double angle = tick * kTau / 60;
        const double inner = radius * (tick % 5 == 0 ? 0.84 : 0.92);
        // Sine for x and minus cosine for y put angle 0 at the top and turn clockwise.
        cairo_move_to(cr, cx + inner * std::sin(angle), cy - inner * std::cos(angle));
        cairo_line_to(cr, cx + radius * 0.97 * std::sin(angle), cy - radius * 0.97 * std::cos(angle));
        cairo_set_line_width(cr, unit / (tick % 5 == 0 ? 180 : 400));
        // Stroked tick by tick because a stroke has a single line width, and every fifth tick is
        // thicker.
        cairo_stroke(cr);
    }

    // The hand, one turn every five seconds, with a fading sweep behind it.
    const double hand = std::fmod(t / 5, 1) * kTau;
    const int wedges = 24;
    for (int i = 0; i < wedges; ++i) {
        // The 24 wedges of 0.05 radians trail the hand by 1.2 radians in all, with alpha falling
        // from 0.3 to 0.0125.
        const double from = hand - (i + 1) * 0.05, to = hand - i * 0.05;
        cairo_move_to(cr, cx, cy);
        // cairo measures arc angles from the x axis, so a quarter turn is taken off to match the
        // hand's zero at the top. The arc joins the centre point set above, which makes a pie
        // slice.
        cairo_arc(cr, cx, cy, radius * 0.82, from - kTau / 4, to - kTau / 4);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.8, 0.3, 0.3 * (1 - double(i) / wedges));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + radius * 0.86 * std::sin(hand), cy - radius * 0.86 * std::cos(hand));
    cairo_set_source_rgb(cr, 1, 0.82, 0.35);
    cairo_set_line_width(cr, unit / 110);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, unit / 60, 0, kTau);
    cairo_fill(cr);
}

void drawBall(cairo_t* cr, double t, double cx, double cy, double unit) {
    const double orbit = unit * 0.36, radius = unit * 0.04;
    const int trail = 8;
    // Runs from the oldest trail dot to the ball itself at i = 0, so that newer dots cover older
    // ones and the ball ends on top.
    for (int i = trail; i >= 0; --i) {
        // One orbit takes 3 seconds. Trail dots are earlier positions 0.04 s apart, the oldest
        // 0.32 s behind.
        const double angle = (t - i * 0.04) / 3 * kTau;
        const double x = cx + orbit * std::cos(angle), y = cy - orbit * std::sin(angle);
        if (i > 0) {
            cairo_arc(cr, x, y, radius * (1 - 0.07 * i), 0, kTau);
            cairo_set_source_rgba(cr, 1, 0.3, 0.6, 0.25 * (1 - double(i) / (trail + 1)));
            cairo_fill(cr);
            continue;
        }
        // The inner circle sits up and to the left, which puts the highlight there and makes the
        // disc look round.
        cairo_pattern_t* shade =
            cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.35, radius * 0.1, x, y, radius);
        addStop(shade, 0, {1, 0.92, 0.96});
        addStop(shade, 0.35, {1, 0.35, 0.62});
        addStop(shade, 1, {0.6, 0.05, 0.3});
        cairo_arc(cr, x, y, radius, 0, kTau);
        fillWith(cr, shade);
    }
}

void drawTime(cairo_t* cr, double t, double cx, double cy, double unit) {
    // The sign is printed separately, so minutes and seconds are split from a positive value: 75.5
    // gives "01:15.50" and -5 gives "-00:05.00".
    const double magnitude = std::fabs(t);
    const int minutes = int(magnitude / 60);
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d:%05.2f", t < 0 ? "-" : "", minutes,
                  magnitude - minutes * 60.0);
    cairo_set_font_face(cr, sansFontFace());
    cairo_set_font_size(cr, unit * 0.065);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // Centres the text by its advance width; y is the baseline, in the lower half of the clock.
    cairo_move_to(cr, cx - extents.x_advance / 2, cy + unit * 0.13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_show_text(cr, text);
}

}  // namespace

Image TestPattern::frameAt(double seconds) const {
    if (width <= 0 || height <= 0) return Image();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns a surface in an error state, not null, so the status must be
    // checked, and it may still be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return Image();
    }
    cairo_t* cr = cairo_create(surface);
    // The shorter side keeps the clock and the ball's orbit inside the picture in both landscape
    // and portrait.
    const double unit = std::fmin(width, height);
    const double cx = width / 2.0, cy = height / 2.0;
    drawSky(cr, seconds, width, height);
    drawGlows(cr, seconds, width, height, unit);
    drawGrid(cr, seconds, width, height, unit);
    drawBars(cr, seconds, width, height, unit);
    drawClock(cr, seconds, cx, cy, unit);
    drawBall(cr, seconds, cx, cy, unit);
    drawTime(cr, seconds, cx, cy, unit);
    cairo_destroy(cr);
    // Pixels are read here, so the surface may be released only afterwards.
    Image frame = imageFromSurface(surface);
    cairo_surface_destroy(surface);
    return frame;
}

}  // namespace ffglmedia
