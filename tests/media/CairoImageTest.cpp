#include "media/CairoImage.h"

#include <gtest/gtest.h>

namespace {

using ffglmedia::Image;

// A picture through a cairo surface and back: an opaque row (which is converted apart from
// the others), a row with translucent and clear pixels among opaque ones, and rows of
// different colours so that a flip or a swapped channel shows.
TEST(CairoImage, aPictureComesBackFromItsSurfaceAsItWas) {
    Image picture(3, 3);
    const Image::Pixel rows[3][3] = {
        {{{255, 0, 0, 255}}, {{0, 255, 0, 255}}, {{0, 0, 255, 255}}},
        {{{10, 20, 30, 255}}, {{0, 128, 255, 128}}, {{0, 0, 0, 0}}},
        {{{200, 100, 50, 255}}, {{1, 2, 3, 255}}, {{250, 251, 252, 255}}},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) std::copy(rows[y][x].begin(), rows[y][x].end(), &picture.rgba[(y * 3 + x) * 4]);
    cairo_surface_t* surface = ffglmedia::surfaceFromImage(picture);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    const Image back = ffglmedia::imageFromSurface(surface);
    cairo_surface_destroy(surface);
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back.pixel(x, y), rows[y][x]) << "at " << x << ", " << y;
}

}  // namespace
