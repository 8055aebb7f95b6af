/*
 * Checks PNG output at three levels: a single file, a numbered sequence and a pool of worker
 * threads. Files are decoded again with stb_image, independently of the project's own reader, so a
 * mistake shared by writer and reader cannot hide. The decoder gives the top row first while an
 * Image keeps its bottom row first, so comparisons turn the row index round. Failures are provoked
 * with an empty image or a folder that does not exist.
 */
#include "media/PngFile.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "MediaTestSupport.h"
#include "extras/TempFolder.h"
#include "media/PngSequenceWriter.h"
#include "media/PngWriterPool.h"

namespace {

using ffglmedia::Image;

// Every pixel different: red counts columns, green rows, blue and alpha fixed.
Image numberedImage(int width, int height) {
    // The factor 40 keeps neighbours well apart and fits a byte up to index 6 (240). The largest
    // index used here is 5, giving 200.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, {uint8_t(x * 40), uint8_t(y * 40), 7, 200});
    return image;
}

// The file's pixels as stb_image decodes them: top row first.
std::vector<uint8_t> decode(const std::string& path, int& width, int& height) {
    int components = 0;
    // stb_image allocates the buffer with malloc by default, so free releases it on both return
    // paths. The 4 asks for RGBA whatever the file holds.
    std::unique_ptr<unsigned char, decltype(&std::free)> pixels(
        stbi_load(path.c_str(), &width, &height, &components, 4), &std::free);
    // An empty vector stands for a file that could not be decoded, which the pool test relies on.
    if (!pixels) return {};
    return std::vector<uint8_t>(pixels.get(), pixels.get() + width * height * 4);
}

TEST(PngFile, writesTheImageUprightWithItsAlpha) {
    testsupport::TempFolder folder;
    const std::string path = folder.file("picture.png");
    const Image image = numberedImage(5, 3);
    std::string error;
    ASSERT_TRUE(ffglmedia::writePng(path, image, error)) << error;
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = decode(path, width, height);
    // The size checks are fatal because the loop below indexes `pixels` as 5 by 3.
    ASSERT_EQ(width, 5);
    ASSERT_EQ(height, 3);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x) {
            // File row 0 is the top, which is image row 2 with green 80; file row 2 is image row 0
            // with green 0.
            const Image::Pixel expected = image.pixel(x, 2 - row);
            // Four bytes a pixel, rows without padding: row 1, column 2 starts at byte (5 + 2) * 4
            // = 28.
            const uint8_t* got = &pixels[(row * 5 + x) * 4];
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got))
                << "file row " << row << " column " << x << " should hold image row " << 2 - row;
        }
}

TEST(PngFile, failuresNameTheFileAndTheReason) {
    testsupport::TempFolder folder;
    const std::string path = folder.file("absent/picture.png");
    std::string error;
    EXPECT_FALSE(ffglmedia::writePng(path, numberedImage(2, 2), error));
    EXPECT_EQ(error, "cannot write PNG " + path + ": No such file or directory");
    EXPECT_FALSE(ffglmedia::writePng(folder.file("empty.png"), Image(), error));
    EXPECT_EQ(error, "cannot write PNG " + folder.file("empty.png") + ": the image is empty");
    // The refusal must come before the file is created, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("empty.png")));
}

TEST(PngSequenceWriter, numbersTheFilesFromZeroAndKeepsNumbersAfterAFailure) {
    testsupport::TempFolder folder;
    ffglmedia::PngSequenceWriter writer(folder.path(), "shot");
    ASSERT_TRUE(writer.writeFrame(numberedImage(4, 4))) << writer.error();
    // The failed frame still uses up number 1, so the next good frame becomes shot_00002 and file
    // numbers stay in step with frame numbers.
    EXPECT_FALSE(writer.writeFrame(Image()));
    EXPECT_NE(writer.error().find("shot_00001.png"), std::string::npos) << writer.error();
    ASSERT_TRUE(writer.writeFrame(numberedImage(4, 4))) << writer.error();
    EXPECT_EQ(writer.nextFrameIndex(), 3);
    EXPECT_EQ(writer.pathOf(2), folder.path() + "/shot_00002.png");
    EXPECT_TRUE(std::filesystem::exists(folder.file("shot_00000.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("shot_00001.png")));
    int width = 0, height = 0;
    EXPECT_EQ(decode(folder.file("shot_00002.png"), width, height).size(), 4u * 4 * 4);
}

}  // namespace

namespace {

// Every frame queued reaches its own file whole, whatever the order the workers finish in.
TEST(PngWriterPool, writesEveryQueuedFrameToItsFile) {
    testsupport::TempFolder folder;
    {
        ffglmedia::PngWriterPool pool(3);
        // Heights cycle through 3, 4, 5 and 6, so frame 6 is 5 rows high. Neighbouring frames that
        // swapped files would show by their height.
        for (int i = 0; i < 24; ++i)
            ASSERT_TRUE(pool.write(folder.file("f" + std::to_string(i) + ".png"), numberedImage(5, 3 + i % 4)));
        ASSERT_TRUE(pool.finish()) << pool.error();
        EXPECT_EQ(pool.filesWritten(), 24);
    }
    // The files are read after `finish` has returned and the pool is gone, so no worker can still
    // be writing.
    for (int i = 0; i < 24; ++i) {
        int width = 0, height = 0;
        EXPECT_FALSE(decode(folder.file("f" + std::to_string(i) + ".png"), width, height).empty()) << "frame " << i;
        EXPECT_EQ(height, 3 + i % 4) << "frame " << i << " holds another frame";
    }
}

TEST(PngWriterPool, aFailedFileStopsTheQueueWithItsReason) {
    testsupport::TempFolder folder;
    ffglmedia::PngWriterPool pool(2);
    const std::string missing = folder.file("absent/f.png");
    bool accepted = true;
    // A write only queues the frame, so several may be accepted before a worker's failure is
    // noticed. The bound of 50 ends the loop in any case, and `finish` must then report the
    // failure.
    for (int i = 0; i < 50 && accepted; ++i) accepted = pool.write(missing, numberedImage(4, 4));
    EXPECT_FALSE(pool.finish());
    EXPECT_EQ(pool.error(), "cannot write PNG " + missing + ": No such file or directory");
    EXPECT_FALSE(pool.write(folder.file("later.png"), numberedImage(4, 4))) << "the queue went on after a failure";
}

}  // namespace
