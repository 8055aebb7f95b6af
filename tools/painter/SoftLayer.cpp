/*
 * Shapes are drawn into a transparent cairo image, optionally blurred there, then composited onto
 * a target at the layer's own offset. Drawing and compositing share the picture's coordinates, so
 * callers never convert positions.
 */
#include "SoftLayer.h"

#include "Blur.h"

#include <cmath>

SoftLayer::SoftLayer(int left, int top, int width, int height)
    : left(left),
      top(top),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface)) {
    // Picture point (left, top) lands on the layer's pixel (0, 0).
    cairo_translate(cr, -left, -top);
}

SoftLayer::SoftLayer(SoftLayer&& other) noexcept
    : left(other.left), top(other.top), surface(other.surface), cr(other.cr) {
    // Nulling both handles keeps the moved-from destructor from releasing them a second time.
    other.surface = nullptr;
    other.cr = nullptr;
}

SoftLayer::~SoftLayer() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
}

void SoftLayer::blur(double sigma) { blurSurface(surface, sigma); }

void SoftLayer::paintOnto(cairo_t* target, double opacity, cairo_operator_t op) const {
    cairo_surface_flush(surface);
    cairo_save(target);
    cairo_set_operator(target, op);
    cairo_set_source_surface(target, surface, left, top);
    cairo_paint_with_alpha(target, opacity);
    cairo_restore(target);
}

void SoftLayer::paintOntoThrough(cairo_t* target, const SoftLayer& mask) const {
    cairo_surface_flush(surface);
    cairo_surface_flush(mask.surface);
    cairo_save(target);
    cairo_set_source_surface(target, surface, left, top);
    // The mask keeps its own offset, so the two layers may cover different rectangles.
    cairo_mask_surface(target, mask.surface, mask.left, mask.top);
    cairo_restore(target);
}

void paintSoftEllipse(cairo_t* target, double x, double y, double radiusX, double radiusY, double r, double g,
                      double b, double a, double sigma) {
    // Leaves room for the blur to fade out: sigma 4 gives 14 pixels on each side.
    const double margin = 3.0 * sigma + 2.0;
    SoftLayer layer(static_cast<int>(x - radiusX - margin), static_cast<int>(y - radiusY - margin),
                    static_cast<int>(2 * (radiusX + margin)) + 1, static_cast<int>(2 * (radiusY + margin)) + 1);
    cairo_t* cr = layer.context();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Both radii must be nonzero, because cairo rejects a singular matrix.
    cairo_scale(cr, radiusX, radiusY);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring drops the scale but keeps the path, which cairo_save does not cover.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_fill(cr);
    layer.blur(sigma);
    layer.paintOnto(target);
}
