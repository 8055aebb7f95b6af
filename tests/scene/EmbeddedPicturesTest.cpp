// The pictures compiled into the plug-in, unpacked as Plugin::init unpacks them.
#include "BandAfterBand.h"

#include <gtest/gtest.h>
#include <lzf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kGlobeWidth = 1920, kGlobeHeight = 1080;
// The strip is one row of square cells, 512 / 64 = 8 sprites. The sprite tests below loop to a
// literal 8, so a change of the strip's width has to reach them too.
constexpr int kStripWidth = 512, kStripHeight = 64, kSprite = 64;
// In pixels from the picture's top-left corner, y downwards. The window therefore spans x 669 to
// 1251 and y 152 to 734, and the literal coordinates in the tests below are derived from that.
constexpr double kCentreX = 960.0, kCentreY = 443.0, kWindowRadius = 291.0;

// Points at the embedded arrays and owns nothing, so it is cheap to copy as a test parameter.
// `size` counts the compressed bytes, and the bands' offsets are relative to `data`.
struct Packed {
    const char* name;
    const unsigned char* data;
    unsigned int size;
    const PackedBand* bands;
    unsigned int bandCount;
    int width;
    int height;

    // The product is taken in int: 1920 * 1080 * 4 = 8294400 for the globe, 512 * 64 * 4 = 131072
    // for the strip, both far below its limit.
    unsigned int unpackedSize() const { return static_cast<unsigned int>(width * height * 4); }
};

Packed globe() {
    return {"globe picture", g_imageData, g_imageDataSize, g_imageBands, g_imageBandCount, kGlobeWidth, kGlobeHeight};
}
Packed strip() {
    return {"snowflake strip", flake::g_imageData, flake::g_imageDataSize, flake::g_imageBands, flake::g_imageBandCount,
            kStripWidth, kStripHeight};
}

// A band that fails to unpack yields an empty vector. The size check reports that without ending
// the test, and the resize then fills up with zeros, so that the tests can still index every
// pixel.
std::vector<unsigned char> unpack(const Packed& p) {
    std::vector<unsigned char> pixels = scenetest::unpackBandAfterBand(p.data, p.bands, p.bandCount, p.width);
    EXPECT_EQ(pixels.size(), p.unpackedSize()) << p.name << " does not unpack to its full size";
    pixels.resize(p.unpackedSize());
    return pixels;
}

// Unpacked once, on first use, and shared by all tests of the process. A size failure is therefore
// reported in whichever test asks first. The pixels must stay unmodified, since later tests read
// the same vector.
const std::vector<unsigned char>& globePixels() {
    static const std::vector<unsigned char> pixels = unpack(globe());
    return pixels;
}

const std::vector<unsigned char>& stripPixels() {
    static const std::vector<unsigned char> pixels = unpack(strip());
    return pixels;
}

// Pixel (x, y) counted from the top-left corner: blue, green, red, alpha.
const unsigned char* at(const std::vector<unsigned char>& pixels, int width, int x, int y) {
    // Nothing checks the bounds, so callers keep x and y inside the picture. For example (1, 2) at
    // width 1920 is pixel 3841, starting at byte 15364.
    return &pixels[(static_cast<size_t>(y) * width + x) * 4];
}

// Measured from the pixel's middle, hence the half: pixel (960, 443) lies about 0.71 from the
// centre, not 0.
double fromCentre(int x, int y) { return std::hypot(x + 0.5 - kCentreX, y + 0.5 - kCentreY); }

class EmbeddedPicture : public ::testing::TestWithParam<Packed> {};

TEST_P(EmbeddedPicture, BandsFillTheDataAndUnpackIntoExactlyTheirRows) {
    const Packed p = GetParam();
    ASSERT_GT(p.bandCount, 0u);
    EXPECT_LT(p.size, p.unpackedSize()) << p.name << " is not compressed";
    unsigned int offset = 0, rows = 0;
    for (unsigned int i = 0; i < p.bandCount; ++i) {
        const PackedBand& band = p.bands[i];
        // The running sum is the only offset accepted, so a gap or an overlap between two bands
        // shows at the later one.
        EXPECT_EQ(band.offset, offset) << "band " << i << " of the " << p.name << " does not follow the one before";
        // Fatal, unlike the check before it, because the decompression below reads band.size bytes
        // whatever this comparison says.
        ASSERT_LE(band.size, p.size - band.offset) << "band " << i << " of the " << p.name << " ends past the data";
        const unsigned int bytes = band.rows * p.width * 4;
        std::vector<unsigned char> pixels(bytes, 0);
        // lzf_decompress returns the number of bytes it wrote, or 0 when the data is damaged or
        // does not fit. Equality thus rules out both a short band and one holding more than its
        // rows.
        EXPECT_EQ(lzf_decompress(p.data + band.offset, band.size, pixels.data(), bytes), bytes);
        // With one byte less room the same band has to be refused with 0.
        std::vector<unsigned char> tooSmall(bytes - 1, 0);
        EXPECT_EQ(lzf_decompress(p.data + band.offset, band.size, tooSmall.data(), bytes - 1), 0u)
            << "band " << i << " of the " << p.name << " unpacked into less than its rows, so it is shorter than them";
        offset += band.size;
        rows += band.rows;
    }
    EXPECT_EQ(offset, p.size) << "the bands of the " << p.name << " leave bytes of its data out";
    EXPECT_EQ(rows, static_cast<unsigned int>(p.height)) << "the bands do not hold the rows of the " << p.name;
}

TEST_P(EmbeddedPicture, NoColourExceedsItsAlpha) {
    const Packed p = GetParam();
    // The data pointer tells the two pictures apart: the unqualified g_imageData is the globe's,
    // anything else is taken for the strip. A third picture would need its own case here and in
    // the width below.
    const std::vector<unsigned char>& pixels = p.data == g_imageData ? globePixels() : stripPixels();
    const int width = p.data == g_imageData ? kGlobeWidth : kStripWidth;
    size_t bad = 0, first = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned char a = pixels[i + 3];
        if (pixels[i] > a || pixels[i + 1] > a || pixels[i + 2] > a) {
            // Only the first offender's pixel index is kept. The message turns it back into
            // coordinates: index 1925 at width 1920 is (5, 1).
            if (bad++ == 0) first = i / 4;
        }
    }
    EXPECT_EQ(bad, 0u) << bad << " pixels of the " << p.name << " are not premultiplied, the first at ("
                       << first % width << ", " << first / width << ")";
}

// The names follow the order of the values, index 0 being the globe. Googletest requires unique
// names, so another picture needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Both, EmbeddedPicture, ::testing::Values(globe(), strip()),
                         [](const auto& info) { return info.index == 0 ? "Globe" : "Strip"; });

TEST(GlobePicture, IsTranslucentOnlyInsideTheWindowWithinTheInputArea) {
    const std::vector<unsigned char>& pixels = globePixels();
    int outsideInput = 0, outsideGlobe = 0;
    for (int y = 0; y < kGlobeHeight; ++y) {
        for (int x = 0; x < kGlobeWidth; ++x) {
            if (at(pixels, kGlobeWidth, x, y)[3] == 255) continue;
            // The input area is half open: x 432 to 1487 and y 94 to 688 are inside.
            if (x < 432 || x >= 1488 || y < 94 || y >= 689) ++outsideInput;
            // Four pixels beyond the radius are allowed for the soft border, so translucency may
            // reach 295 from the centre.
            if (fromCentre(x, y) > kWindowRadius + 4.0) ++outsideGlobe;
        }
    }
    EXPECT_EQ(outsideInput, 0) << "translucent pixels outside the area the warped input covers show stale pixels";
    EXPECT_EQ(outsideGlobe, 0) << "translucent pixels beyond the window's soft border";
}

TEST(GlobePicture, WindowCentreLetsSeventyPercentThroughWithABlueGreyTint) {
    const std::vector<unsigned char>& pixels = globePixels();
    for (int y = 303; y <= 583; y += 4) {
        for (int x = 820; x <= 1100; x += 4) {
            // The loops walk the square of 140 pixels either side of the centre in steps of 4;
            // this cuts it down to the circle within.
            if (fromCentre(x, y) > 140.0) continue;
            const unsigned char* p = at(pixels, kGlobeWidth, x, y);
            // 76 / 255 is about 0.30, which leaves 70 percent of the input. The colours below are
            // premultiplied by that alpha: red 59 stands for 59 * 255 / 76, about 198, green 64
            // for about 215 and blue 70 for about 235.
            ASSERT_NEAR(p[3], 76, 2) << "alpha in the window's centre at (" << x << ", " << y << ")";
            ASSERT_NEAR(p[2], 59, 4) << "red of the tint at (" << x << ", " << y << ")";
            ASSERT_NEAR(p[1], 64, 4) << "green of the tint at (" << x << ", " << y << ")";
            ASSERT_NEAR(p[0], 70, 4) << "blue of the tint at (" << x << ", " << y << ")";
        }
    }
}

TEST(GlobePicture, WindowBorderIsSoft) {
    // Straight up from the centre, across the border: from translucent to opaque over a few
    // pixels, never back.
    const std::vector<unsigned char>& pixels = globePixels();
    // Rows count downwards, so outwards means a smaller y: 443 - 291 + 4 = 156 is inside the
    // window and 148 outside, with the nominal border at 152 between them.
    const int inside = static_cast<int>(kCentreY - kWindowRadius) + 4, outside = inside - 8;
    const int translucent = at(pixels, kGlobeWidth, 960, inside)[3];
    EXPECT_LT(translucent, 200) << "the window is not translucent up to its border";
    EXPECT_EQ(at(pixels, kGlobeWidth, 960, outside)[3], 255) << "the border is not opaque just outside";
    int between = 0, previous = translucent;
    for (int y = inside - 1; y >= outside; --y) {
        const int alpha = at(pixels, kGlobeWidth, 960, y)[3];
        EXPECT_GE(alpha, previous) << "alpha falls again outwards at y " << y;
        // Counts only values strictly between the two ends. A hard edge jumps straight from the
        // window's alpha to 255 and leaves the count at 0.
        if (alpha > translucent && alpha < 255) ++between;
        previous = alpha;
    }
    EXPECT_GE(between, 2) << "the window ends in a hard edge";
}

TEST(GlobePicture, HillsCoverTheLowerWindow) {
    const std::vector<unsigned char>& pixels = globePixels();
    // Lowest on the screen, which is the greatest y. If nothing is translucent it stays 0 and the
    // first check fails.
    int lowest = 0;
    for (int y = 0; y < kGlobeHeight; ++y)
        for (int x = 432; x < 1488; ++x)
            if (at(pixels, kGlobeWidth, x, y)[3] < 250) lowest = std::max(lowest, y);
    // The round window alone would reach down to y 734, so an end between 635 and 665 means the
    // opaque hills cover its bottom part. Alpha of 250 and more counts as opaque here.
    EXPECT_GE(lowest, 635) << "the hills reach too high into the window";
    EXPECT_LE(lowest, 665) << "the translucent window reaches below the hills";
}

TEST(GlobePicture, VignetteFadesFromGreyAtTheTopToBlackInTheCorners) {
    const std::vector<unsigned char>& pixels = globePixels();
    const unsigned char* top = at(pixels, kGlobeWidth, 960, 2);
    EXPECT_NEAR(top[2], 95, 12) << "grey at the top centre";
    EXPECT_NEAR(top[1], top[2], 4) << "the top centre is grey, not coloured";
    // The first entry spells out std::pair because the list's element type is deduced from it; the
    // bare braces after it are then converted to that type.
    for (const auto& corner : {std::pair{0, 0}, {kGlobeWidth - 1, 0}, {0, kGlobeHeight - 1}, {kGlobeWidth - 1, kGlobeHeight - 1}}) {
        const unsigned char* p = at(pixels, kGlobeWidth, corner.first, corner.second);
        EXPECT_LT(p[2], 20) << "corner (" << corner.first << ", " << corner.second << ") is not near black";
    }
}

TEST(GlobePicture, PedestalIsBrownWithAWhiteGreeting) {
    const std::vector<unsigned char>& pixels = globePixels();
    // Red must lead green by more than 8 and blue may not exceed green, which excludes greys and
    // white. The minimum of 25 for red excludes near black.
    auto brown = [&](int x, int y) {
        const unsigned char* p = at(pixels, kGlobeWidth, x, y);
        return p[2] > p[1] + 8 && p[1] >= p[0] && p[2] > 25;
    };
    // From the middle column the run grows both ways until the first pixel that is not brown.
    // Lettering in the row would cut it short, and a middle outside the pedestal would leave it
    // far below 400.
    for (int y : {830, 985}) {
        int left = 960, right = 960;
        while (left > 0 && brown(left - 1, y)) --left;
        while (right < kGlobeWidth - 1 && brown(right + 1, y)) ++right;
        EXPECT_GE(right - left + 1, 400) << "the pedestal at y " << y << " is narrower than it should be";
        EXPECT_LE(right - left + 1, 560) << "the pedestal at y " << y << " is wider than it should be";
    }
    int white = 0;
    for (int y = 830; y < 940; ++y)
        for (int x = 760; x < 1160; ++x) {
            const unsigned char* p = at(pixels, kGlobeWidth, x, y);
            if (p[0] > 215 && p[1] > 215 && p[2] > 215) ++white;
        }
    // The box searched is 400 by 110 pixels, so about 3.4 percent of it has to be nearly white.
    EXPECT_GT(white, 1500) << "no white lettering on the pedestal";
}

// The alpha of sprite `i` at (x, y) within its cell.
int spriteAlpha(int i, int x, int y) { return at(stripPixels(), kStripWidth, i * kSprite + x, y)[3]; }

TEST(FlakeStrip, IsWhitePremultipliedOnNothing) {
    const std::vector<unsigned char>& pixels = stripPixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const int a = pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            ASSERT_LE(std::abs(pixels[i + c] - a), 1) << "pixel " << (i / 4) % kStripWidth << ", " << (i / 4) / kStripWidth
                                                      << " is not white premultiplied by its alpha";
    }
}

TEST(FlakeStrip, EachSpriteFillsItsCellWithAMarginOfThreeToSixPixels) {
    for (int i = 0; i < 8; ++i) {
        // The limits start inverted so that the first visible pixel sets all four. In an empty
        // cell right stays -1, which the assertion below catches before the margins are computed.
        int left = kSprite, right = -1, top = kSprite, bottom = -1;
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x)
                if (spriteAlpha(i, x, y) > 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "sprite " << i << " is empty";
        // Empty columns and rows on each side: a sprite from x 4 to 59 has 4 on the left and 64 -
        // 1 - 59 = 4 on the right.
        const int margins[4] = {left, kSprite - 1 - right, top, kSprite - 1 - bottom};
        for (int m : margins) EXPECT_GE(m, 3) << "sprite " << i << " comes closer than 3 px to its cell's edge";
        // Only the longer side has to fill the cell, with at least 64 - 12 = 52 pixels; the
        // shorter one may leave more room.
        const int widest = std::max(right - left, bottom - top) + 1;
        EXPECT_GE(widest, kSprite - 12) << "sprite " << i << " leaves more than 6 px of its cell empty";
    }
}

// Mean difference of a sprite's alpha from itself turned about the cell's centre.
double turnedDifference(int i, double degrees) {
    const double c = std::cos(degrees * M_PI / 180.0), s = std::sin(degrees * M_PI / 180.0);
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            // The turn is about (32, 32), the corner shared by the cell's four middle pixels, so
            // pixel middles are used. At 60 degrees pixel (32, 0) has the offset (0.5, -31.5) and
            // lands on (59, 16).
            const double dx = x + 0.5 - 32.0, dy = y + 0.5 - 32.0;
            // Floor before the cast matters: the cast alone would turn -0.3 into 0 and let a point
            // outside the cell pass the bounds check below.
            const int tx = static_cast<int>(std::floor(32.0 + c * dx - s * dy));
            const int ty = static_cast<int>(std::floor(32.0 + s * dx + c * dy));
            // Corners that turn out of the cell are skipped, and the mean is taken over the
            // remaining pixels only.
            if (tx < 0 || ty < 0 || tx >= kSprite || ty >= kSprite) continue;
            sum += std::abs(spriteAlpha(i, x, y) - spriteAlpha(i, tx, ty));
            ++count;
        }
    return sum / count;
}

TEST(FlakeStrip, SpritesAreSixArmed) {
    for (int i = 0; i < 8; ++i) {
        // Six arms coincide again after 60 degrees but fall into the gaps after 30. Comparing the
        // two makes the limit relative to the sprite: a 30-degree difference of 20 demands less
        // than 12 at 60. A plain disc, much the same at both angles, fails.
        const double sixth = turnedDifference(i, 60.0), twelfth = turnedDifference(i, 30.0);
        EXPECT_LT(sixth, twelfth * 0.6) << "sprite " << i << " does not repeat itself every sixth of a turn";
    }
}

TEST(FlakeStrip, SpritesDifferFromEachOther) {
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            int differing = 0;
            for (int y = 0; y < kSprite; ++y)
                for (int x = 0; x < kSprite; ++x)
                    if (std::abs(spriteAlpha(i, x, y) - spriteAlpha(j, x, y)) > 64) ++differing;
            // The division is an integer one, 4096 / 20 = 204, so each pair needs at least 205
            // pixels whose alpha differs by more than 64.
            EXPECT_GT(differing, kSprite * kSprite / 20) << "sprites " << i << " and " << j << " look alike";
        }
}

}  // namespace
