// The embedded pictures as the scene unpacks them: shared while held, and the globe's
// translucent window, which is all that later frames redraw.
#include "UnpackedPicture.h"

#include "BandAfterBand.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(UnpackedPicture, UnpackedInTheBackgroundIsSharedLikeAnyOther) {
    std::weak_ptr<const UnpackedPicture> watched;
    {
        const auto first = UnpackedPicture::globeInBackground().get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(UnpackedPicture::globe(), first) << "a later holder unpacked the picture again";
        EXPECT_EQ(UnpackedPicture::globeInBackground().get(), first) << "a later holder in the background unpacked it again";
        watched = first;
    }
    EXPECT_TRUE(watched.expired()) << "the picture unpacked in the background outlives its last holder";
}

TEST(UnpackedPicture, TheBandsUnpackedSideBySideGiveThePixelsOfThemUnpackedOneAfterTheOther) {
    const auto globe = UnpackedPicture::globe();
    ASSERT_NE(globe, nullptr);
    ASSERT_GT(g_imageBandCount, 1u) << "the globe picture is one band, so nothing unpacks side by side";
    const std::vector<unsigned char> expected =
        scenetest::unpackBandAfterBand(g_imageData, g_imageBands, g_imageBandCount, globe->width());
    ASSERT_EQ(expected.size(), size_t(globe->width()) * globe->height() * 4);
    EXPECT_EQ(std::memcmp(globe->pixels(), expected.data(), expected.size()), 0);
}

// A picture one pixel wide, its rows each a literal run of one pixel (LZF: a count of 3, then
// the four bytes), rows 0 and 2 opaque, rows 1 and 3 translucent.
const unsigned char kFourRows[] = {7, 1, 2, 3, 255, 4, 5, 6, 10,     // band 0: rows 0 and 1
                                   7, 7, 8, 9, 255, 11, 12, 13, 20};  // band 1: rows 2 and 3

TEST(UnpackedPicture, EachBandLandsAtItsRowsAndTheWindowSpansThemAll) {
    UnpackedPicture picture(1, 4);
    const PackedBand bands[] = {{0, 9, 2}, {9, 9, 2}};
    ASSERT_TRUE(picture.unpack(kFourRows, sizeof kFourRows, bands, 2));
    const unsigned char expected[16] = {1, 2, 3, 255, 4, 5, 6, 10, 7, 8, 9, 255, 11, 12, 13, 20};
    EXPECT_EQ(std::memcmp(picture.pixels(), expected, sizeof expected), 0);
    const PixelRect window = picture.translucentBounds(0);  // rows 1 to 3 from the top
    EXPECT_TRUE(window.x == 0 && window.y == 0 && window.width == 1 && window.height == 3)
        << window.x << ", " << window.y << ", " << window.width << " x " << window.height;
}

TEST(UnpackedPicture, RowsABandOrTheBandsLeaveShortStayZero) {
    UnpackedPicture picture(1, 4);
    const unsigned char twoPixels[] = {3, 7, 8, 9, 255, 3, 1, 2, 3, 255};
    // Band 0 holds two rows but its data one; no band holds row 3.
    const PackedBand bands[] = {{0, 5, 2}, {5, 5, 1}};
    ASSERT_TRUE(picture.unpack(twoPixels, sizeof twoPixels, bands, 2));
    const unsigned char expected[16] = {7, 8, 9, 255, 0, 0, 0, 0, 1, 2, 3, 255, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(picture.pixels(), expected, sizeof expected), 0);
}

TEST(UnpackedPicture, BandTablesThatDoNotFitAreRefused) {
    const struct {
        const char* what;
        std::vector<PackedBand> bands;
    } cases[] = {
        {"no bands", {}},
        {"a band starting past the data", {{0, 9, 2}, {19, 0, 2}}},
        {"a band ending past the data", {{0, 9, 2}, {9, 10, 2}}},
        {"a band whose size wraps around", {{9, 0xFFFFFFFFu, 2}}},
        {"more rows than the picture", {{0, 9, 2}, {9, 9, 3}}},
        {"a band that unpacks nothing", {{0, 9, 2}, {9, 0, 2}}},
        {"a band of no rows", {{0, 9, 2}, {9, 9, 0}}},
    };
    for (const auto& c : cases) {
        UnpackedPicture picture(1, 4);
        EXPECT_FALSE(picture.unpack(kFourRows, sizeof kFourRows, c.bands.data(), unsigned(c.bands.size()))) << c.what;
    }
}

TEST(UnpackedPicture, DataThatDoesNotUnpackIsRefused) {
    UnpackedPicture picture(1, 4);
    const unsigned char broken[] = {0xff, 0xff, 0xff};  // a back reference before the start
    const PackedBand bands[] = {{0, 9, 2}, {9, sizeof broken, 2}};
    std::vector<unsigned char> packed(kFourRows, kFourRows + 9);
    packed.insert(packed.end(), broken, broken + sizeof broken);
    EXPECT_FALSE(picture.unpack(packed.data(), unsigned(packed.size()), bands, 2))
        << "a broken band beside a good one is taken";
}

TEST(UnpackedPicture, ShortDataLeavesTheRestZero) {
    UnpackedPicture picture(2, 2);
    const unsigned char fourBytes[] = {3, 10, 20, 30, 40};  // a literal run of four bytes
    const PackedBand band = {0, sizeof fourBytes, 2};
    ASSERT_TRUE(picture.unpack(fourBytes, sizeof fourBytes, &band, 1));
    const unsigned char expected[16] = {10, 20, 30, 40};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(picture.pixels()[i], expected[i]) << "byte " << i;
    const PixelRect window = picture.translucentBounds(0);
    EXPECT_TRUE(window.x == 0 && window.y == 0 && window.width == 2 && window.height == 2);
}

}  // namespace
