// The embedded pictures as the scene unpacks them: shared while held, and the globe's
// translucent window, which is all that later frames redraw.
#include "UnpackedPicture.h"

#include <gtest/gtest.h>

namespace {

// The pixel at (x, y) in GL's rows, counted from the bottom.
int alphaAt(const UnpackedPicture& picture, int x, int y) {
    const int row = picture.height() - 1 - y;
    return picture.pixels()[(size_t(row) * picture.width() + x) * 4 + 3];
}

bool contains(const PixelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

TEST(UnpackedPicture, NoTranslucentPixelOfTheGlobeLiesOutsideItsWindow) {
    const auto globe = UnpackedPicture::globe();
    ASSERT_NE(globe, nullptr);
    const PixelRect window = globe->translucentBounds(0);
    ASSERT_FALSE(window.isEmpty()) << "the globe picture has no translucent window";
    int outside = 0;
    bool edges[4] = {};  // a translucent pixel on the left, right, bottom and top edge
    for (int y = 0; y < globe->height(); ++y)
        for (int x = 0; x < globe->width(); ++x) {
            if (alphaAt(*globe, x, y) == 255) continue;
            if (!contains(window, x, y)) ++outside;
            edges[0] |= x == window.x, edges[1] |= x == window.x + window.width - 1;
            edges[2] |= y == window.y, edges[3] |= y == window.y + window.height - 1;
        }
    EXPECT_EQ(outside, 0) << "translucent pixels outside the window";
    EXPECT_TRUE(edges[0] && edges[1] && edges[2] && edges[3]) << "the window is larger than its translucent pixels";
    // Inside the quad the warped input is drawn on (pixels 432 to 1488 across, 391.5 to 985.5
    // up), which therefore covers all of it in every frame.
    const PixelRect withMargin = globe->translucentBounds(2);
    EXPECT_GE(withMargin.x, 432);
    EXPECT_LE(withMargin.x + withMargin.width, 1488);
    EXPECT_GE(withMargin.y, 392);
    EXPECT_LE(withMargin.y + withMargin.height, 985);
}

TEST(UnpackedPicture, TheMarginGrowsTheWindowWithinThePicture) {
    const auto globe = UnpackedPicture::globe();
    ASSERT_NE(globe, nullptr);
    const PixelRect tight = globe->translucentBounds(0), grown = globe->translucentBounds(3);
    EXPECT_EQ(grown.x, tight.x - 3);
    EXPECT_EQ(grown.y, tight.y - 3);
    EXPECT_EQ(grown.width, tight.width + 6);
    EXPECT_EQ(grown.height, tight.height + 6);
    const PixelRect all = globe->translucentBounds(5000);
    EXPECT_TRUE(all.x == 0 && all.y == 0 && all.width == globe->width() && all.height == globe->height())
        << "a margin reaching past the picture is not kept inside it";

    // The flake strip is transparent around every sprite, so its window is the whole strip.
    const auto strip = UnpackedPicture::flakes();
    ASSERT_NE(strip, nullptr);
    const PixelRect stripWindow = strip->translucentBounds(0);
    EXPECT_TRUE(stripWindow.x == 0 && stripWindow.y == 0 && stripWindow.width == 512 && stripWindow.height == 64);
}

TEST(UnpackedPicture, IsSharedWhileHeldAndReleasedWithTheLastHolder) {
    std::weak_ptr<const UnpackedPicture> watched;
    {
        const auto first = UnpackedPicture::globe();
        const auto second = UnpackedPicture::globe();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second) << "a second holder unpacked the picture again";
        watched = first;
    }
    EXPECT_TRUE(watched.expired()) << "the unpacked picture outlives its last holder";
    EXPECT_NE(UnpackedPicture::globe(), nullptr) << "the picture cannot be unpacked again";
}

TEST(UnpackedPicture, DataThatDoesNotUnpackIsRefused) {
    UnpackedPicture picture(4, 4);
    const unsigned char broken[] = {0xff, 0xff, 0xff};  // a back reference before the start
    EXPECT_FALSE(picture.unpack(broken, sizeof broken));
}

TEST(UnpackedPicture, ShortDataLeavesTheRestZero) {
    UnpackedPicture picture(2, 2);
    const unsigned char fourBytes[] = {3, 10, 20, 30, 40};  // a literal run of four bytes
    ASSERT_TRUE(picture.unpack(fourBytes, sizeof fourBytes));
    const unsigned char expected[16] = {10, 20, 30, 40};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(picture.pixels()[i], expected[i]) << "byte " << i;
    const PixelRect window = picture.translucentBounds(0);
    EXPECT_TRUE(window.x == 0 && window.y == 0 && window.width == 2 && window.height == 2);
}

}  // namespace
