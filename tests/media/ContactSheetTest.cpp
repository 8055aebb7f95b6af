/*
 * Renders contact sheets from single-coloured frames and checks the picture pixel by pixel against
 * positions worked out here from the sheet's own margin, title and label sizes. The layout cases
 * cover the grid and the sheet's size; the other tests cover text, empty frames and the PNG file.
 * Positions are counted from the top of the sheet, whereas Image counts rows from the bottom, so
 * each lookup turns y into height - 1 - y.
 */
#include "media/ContactSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "extras/CaseName.h"
#include "extras/TempFolder.h"

namespace {

using ffglmedia::ContactSheet;
using ffglmedia::Image;
using mediatest::Rgba;

constexpr int M = ContactSheet::kMargin;
constexpr int T = ContactSheet::kTitleHeight;
constexpr int L = ContactSheet::kLabelHeight;
// Indexed by frame number, so a layout case can have at most five frames. All differ, so a frame
// in the wrong cell shows.
constexpr Rgba kColours[] = {{230, 30, 40, 255}, {20, 200, 60, 255}, {30, 60, 230, 255},
                             {240, 220, 20, 255}, {200, 40, 220, 255}};

// The first five numbers are what the sheet is given; the thumbnail height and sheet size are what
// must come out.
struct LayoutCase {
    const char* name;
    int frames, frameWidth, frameHeight;
    int columns, thumbnailWidth;
    int thumbnailHeight;  // as the frames' shape gives it
    int sheetWidth, sheetHeight;
};

class ContactSheetLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ContactSheetLayout, putsEachFramesColourInItsGridCell) {
    const LayoutCase& c = GetParam();
    ContactSheet sheet("Solid colours", c.columns, c.thumbnailWidth);
    for (int i = 0; i < c.frames; ++i)
        ASSERT_TRUE(sheet.add(mediatest::solidImage(c.frameWidth, c.frameHeight, kColours[i]),
                              "colour " + std::to_string(i)));
    const Image picture = sheet.render();
    ASSERT_EQ(picture.width, c.sheetWidth);
    ASSERT_EQ(picture.height, c.sheetHeight);

    // Two frames on a sheet of three columns make a grid of two.
    const int columns = std::min(c.columns, c.frames);
    for (int i = 0; i < c.frames; ++i) {
        // In the four-frame case, frame 3 is in column 0 of row 1: left is M and top is T + 75 + L
        // + M.
        const int left = M + (i % columns) * (c.thumbnailWidth + M);
        const int top = T + (i / columns) * (c.thumbnailHeight + L + M);
        // Every pixel of the thumbnail, in Image rows (row 0 at the bottom of the sheet).
        int wrong = 0;
        for (int y = top; y < top + c.thumbnailHeight; ++y)
            for (int x = left; x < left + c.thumbnailWidth; ++x)
                if (!mediatest::near(picture, x, picture.height - 1 - y, kColours[i], 1)) {
                    // Only the first wrong pixel is described; the rest are just counted, or a
                    // misplaced thumbnail would print thousands of lines.
                    if (wrong++ == 0)
                        ADD_FAILURE() << "thumbnail " << i << " is not its frame's colour: "
                                      << mediatest::describePixel(picture, x, picture.height - 1 - y);
                }
        EXPECT_EQ(wrong, 0) << "pixels of thumbnail " << i << " off its frame's colour";
        // Four pixels left of the thumbnail and four rows below its top edge: the sheet's outer
        // margin for column 0, the gap between neighbours for the others.
        const Image::Pixel outside = picture.pixel(left - 4, picture.height - 1 - top - 4);
        EXPECT_TRUE(outside[0] < 40 && outside[1] < 40 && outside[2] < 40)
            << "the margin left of thumbnail " << i << " is not the dark background";
    }
}

// Each column adds its thumbnail and a margin to the one margin at the left; each row adds
// thumbnail, label and margin below the title.
INSTANTIATE_TEST_SUITE_P(
    ContactSheet, ContactSheetLayout,
    testing::Values(
        // 100 x 48/64 = 75; two rows of three columns.
        LayoutCase{"fourFramesInTwoRows", 4, 64, 48, 3, 100, 75, M + 3 * (100 + M), T + 2 * (75 + L + M)},
        // Fewer frames than columns: the sheet is as wide as the frames; 50 x 48/64 = 37.5 -> 38.
        LayoutCase{"twoFramesOneRow", 2, 64, 48, 3, 50, 38, M + 2 * (50 + M), T + (38 + L + M)},
        LayoutCase{"fiveTallFramesInOneColumn", 5, 30, 60, 1, 40, 80, M + (40 + M), T + 5 * (80 + L + M)}),
    testsupport::CaseName());

// Whether the box (left, top, width, height; y from the top) holds any light pixel.
bool hasText(const Image& picture, int left, int top, int width, int height) {
    // Looks at red alone: the background must stay under 40 and the blue frames used with this
    // have 30, so neither passes for text.
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (picture.pixel(x, picture.height - 1 - y)[0] > 120) return true;
    return false;
}

TEST(ContactSheet, writesTheTitleAndEveryLabelAsText) {
    ContactSheet sheet("Frames", 2, 120);
    ASSERT_TRUE(sheet.add(mediatest::solidImage(40, 30, kColours[2]), "t = 0.00 s"));
    ASSERT_TRUE(sheet.add(mediatest::solidImage(40, 30, kColours[2]), ""));
    const Image picture = sheet.render();
    EXPECT_TRUE(hasText(picture, M, 0, 200, T)) << "no title";
    // A 40 x 30 frame at width 120 is 90 high, so its label starts at T + 90.
    EXPECT_TRUE(hasText(picture, M, T + 90, 120, L)) << "no label under the first frame";
    // The second column starts at M + (120 + M), which is 2 * M + 120.
    EXPECT_FALSE(hasText(picture, 2 * M + 120, T + 90, 120, L)) << "an empty label drew something";
}

TEST(ContactSheet, refusesAnEmptyFrameAndStillDrawsTheTitleAlone) {
    ContactSheet sheet("Nothing yet", 3, 100);
    EXPECT_FALSE(sheet.add(Image(), "empty"));
    EXPECT_EQ(sheet.frameCount(), 0);
    const Image picture = sheet.render();
    // Without frames the sheet keeps the width of one column, not of the three asked for, and has
    // no rows below the title.
    EXPECT_EQ(picture.width, M + 100 + M);
    EXPECT_EQ(picture.height, T);
}

TEST(ContactSheet, writesItsPictureAsAPng) {
    testsupport::TempFolder folder;
    ContactSheet sheet("Sheet", 3, 64);
    ASSERT_TRUE(sheet.add(mediatest::solidImage(64, 48, kColours[0]), "one"));
    std::string error;
    EXPECT_TRUE(sheet.write(folder.file("sheet.png"), error)) << error;
    // The signature, header and end chunk of a PNG take 45 bytes, so more than 100 means that
    // picture data was written too.
    EXPECT_GT(std::filesystem::file_size(folder.file("sheet.png")), 100u);
    // The folder "absent" does not exist; write() must report that with the path and the system's
    // reason, not create the folder.
    EXPECT_FALSE(sheet.write(folder.file("absent/sheet.png"), error));
    EXPECT_EQ(error, "cannot write PNG " + folder.file("absent/sheet.png") + ": No such file or directory");
}

}  // namespace
