// Pictures read through the image decoder come out in the host's row order (bottom row first);
// unreadable files say why.
#include "media/PictureFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MediaTestSupport.h"
#include "extras/TempFolder.h"
#include "media/PngFile.h"

namespace {

using ffglmedia::Image;

// The halves differ in colour and in alpha (255 below, 128 above), so a flipped picture, a lost
// alpha or swapped channels would break the comparison of the raw bytes.
TEST(PictureFile, readsWhatWritePngWroteInTheSameRowOrder) {
    testsupport::TempFolder folder;
    const std::string path = folder.file("two-tone.png");
    const Image written = mediatest::twoToneImage(3, 4, {10, 20, 200, 255}, {250, 5, 5, 128});
    std::string error;
    ASSERT_TRUE(ffglmedia::writePng(path, written, error)) << error;
    Image read;
    ASSERT_TRUE(ffglmedia::readPicture(path, read, error)) << error;
    EXPECT_EQ(read.width, 3);
    ASSERT_EQ(read.height, 4);
    EXPECT_EQ(read.rgba, written.rgba) << mediatest::describePixel(read, 0, 0) << " at the bottom left";
}

TEST(PictureFile, namesTheFileAndTheReasonWhenItCannotBeRead) {
    testsupport::TempFolder folder;
    const std::string text = folder.file("notes.png");
    std::ofstream(text) << "not a picture";
    // One path exists but holds no image, the other does not exist, so both kinds of failure must
    // give the same form of message.
    for (const std::string& path : {text, folder.file("missing.png")}) {
        Image picture;
        std::string error;
        EXPECT_FALSE(ffglmedia::readPicture(path, picture, error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("cannot read picture " + path + ": ", 0), 0u) << error;
        // The wording of the reason is left open; it just must not be empty.
        EXPECT_GT(error.size(), ("cannot read picture " + path + ": ").size()) << "no reason given";
    }
}

}  // namespace
