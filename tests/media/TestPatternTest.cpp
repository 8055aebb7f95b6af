/*
 * Checks the generated demo picture by its properties, not against a stored image: it depends on
 * time alone, moves enough between frames, is opaque and rich in colour, and is empty for
 * impossible sizes. Motion is measured by counting the pixels that differ between two frames, over
 * the whole picture or its middle.
 */
#include "media/TestPattern.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using ffglmedia::Image;
using ffglmedia::TestPattern;

// Pixels that differ between two pictures of one size, in the rectangle [x0, x1) x [y0, y1).
int changedPixels(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    // A pixel counts once if any of its four channels differs, however slightly.
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

TEST(TestPattern, theSameTimeGivesTheSamePixels) {
    // Two separate objects are used, so state kept from an earlier frame or set at construction
    // would show as a difference.
    const Image first = TestPattern(160, 90).frameAt(2.5);
    const Image second = TestPattern(160, 90).frameAt(2.5);
    ASSERT_EQ(first.width, 160);
    ASSERT_EQ(first.height, 90);
    EXPECT_TRUE(first.rgba == second.rgba) << "the pattern is not a function of the time alone";
}

TEST(TestPattern, movesVisiblyFromOneFrameToTheNextAndMostInTheMiddle) {
    const TestPattern pattern(320, 180);
    const Image now = pattern.frameAt(1.0);
    const Image next = pattern.frameAt(1.0 + 1 / 30.0);
    // The bar is 2 percent of the picture: more than 1152 of 57600 pixels must change.
    EXPECT_GT(changedPixels(now, next, 0, 0, 320, 180), 320 * 180 / 50)
        << "a thirtieth of a second apart the pattern barely changed";
    // The middle quarter, which a globe's fisheye shows magnified, must move on its own.
    EXPECT_GT(changedPixels(now, next, 120, 68, 200, 112), 80 * 44 / 50)
        << "nothing moves in the middle of the picture";
}

TEST(TestPattern, isOpaqueAndColourful) {
    const Image frame = TestPattern(160, 90).frameAt(0.0);
    std::set<uint32_t> colours;
    std::set<int> hues;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Image::Pixel p = frame.pixel(x, y);
            ASSERT_EQ(p[3], 255) << "pixel (" << x << ", " << y << ") is not opaque";
            // Red, green and blue are packed into one number so that the set counts distinct
            // colours; alpha is left out, being 255 throughout.
            colours.insert(uint32_t(p[0]) << 16 | p[1] << 8 | p[2]);
            const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
            // A spread above 60 keeps greys and pale tones out. The largest channel decides the
            // hue, and a tie goes to the earlier one: (200, 200, 40) counts as red.
            if (high - low > 60) hues.insert(p[0] == high ? 0 : p[1] == high ? 1 : 2);
        }
    EXPECT_GT(colours.size(), 2000u) << "the pattern is too flat for a demo";
    EXPECT_EQ(hues.size(), 3u) << "strong reds, greens and blues should all appear";
}

// A zero, a negative and an oversized side must all end in an empty image and not in an exception
// or a huge allocation.
TEST(TestPattern, anImpossibleSizeGivesAnEmptyImage) {
    EXPECT_TRUE(TestPattern(0, 90).frameAt(0).isEmpty());
    EXPECT_TRUE(TestPattern(160, -1).frameAt(0).isEmpty());
    EXPECT_TRUE(TestPattern(100000, 10).frameAt(0).isEmpty());
}

}  // namespace
