/*
 * Blurs a surface with sliding-window averages over its bytes, along the rows and then down the
 * columns, three times over. blurSurface turns the standard deviation into a box radius and calls
 * boxPass once per line and channel; the step lets one loop walk either way.
 */
#include "Blur.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// One box pass over `count` samples spaced `step` apart, with zeros beyond both ends.
void boxPass(std::uint8_t* data, int count, int step, int radius, std::vector<std::uint8_t>& line) {
    line.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = data[i * step];
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i) sum += line[static_cast<size_t>(i)];
    for (int i = 0; i < count; ++i) {
        // Sums come from the copy in line, so results already written do not feed back. Dividing
        // by the full width at the ends too makes them fade: with radius 1, two leading samples of
        // 255 give (510 + 1) / 3 = 170.
        data[i * step] = static_cast<std::uint8_t>((sum + width / 2) / width);
        const int entering = i + radius + 1;
        const int leaving = i - radius;
        if (entering < count) sum += line[static_cast<size_t>(entering)];
        if (leaving >= 0) sum -= line[static_cast<size_t>(leaving)];
    }
}

}  // namespace

void blurSurface(cairo_surface_t* surface, double sigma) {
    if (sigma <= 0.0) return;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int channels = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
    std::uint8_t* data = cairo_image_surface_get_data(surface);

    // Three boxes of this radius have about the variance of the Gaussian.
    const int radius = static_cast<int>(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0));
    // The radius solves r(r + 1) = sigma squared: 1.4 gives 0.99, rounded to 1. Below about 0.87
    // it rounds to 0 and the surface stays as it is.
    if (radius < 1) return;
    std::vector<std::uint8_t> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            for (int c = 0; c < channels; ++c) boxPass(data + y * stride + c, width, channels, radius, line);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) boxPass(data + x * channels + c, height, stride, radius, line);
    }
    cairo_surface_mark_dirty(surface);
}
