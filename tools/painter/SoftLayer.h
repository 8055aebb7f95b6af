// A transparent offscreen layer over one rectangle of a picture, for shapes that are blurred
// or faded as a whole before they are laid onto the picture.
#pragma once

#include <cairo.h>

class SoftLayer {
public:
    // The layer covers the picture's pixels [left, left + width) x [top, top + height).
    SoftLayer(int left, int top, int width, int height);
    ~SoftLayer();
    SoftLayer(const SoftLayer&) = delete;
    SoftLayer& operator=(const SoftLayer&) = delete;
    SoftLayer(SoftLayer&& other) noexcept;
    SoftLayer& operator=(SoftLayer&&) = delete;

    // Draws into the layer in the picture's coordinates.
    cairo_t* context() const { return cr; }

    void blur(double sigma);

    // Lays the layer onto `target` (in the picture's coordinates) with the given opacity.
    void paintOnto(cairo_t* target, double opacity = 1.0,
                   cairo_operator_t op = CAIRO_OPERATOR_OVER) const;

    // Lays the layer onto `target` through the alpha of `mask`, another layer.
    void paintOntoThrough(cairo_t* target, const SoftLayer& mask) const;

private:
    int left;
    int top;
    cairo_surface_t* surface;
    cairo_t* cr;
};

// A blurred filled ellipse of the given colour (not premultiplied) laid onto `target`.
void paintSoftEllipse(cairo_t* target, double x, double y, double radiusX, double radiusY, double r, double g,
                      double b, double a, double sigma);
