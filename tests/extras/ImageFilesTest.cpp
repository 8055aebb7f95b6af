/*
 * Drives loadImage, writeToPng, writeToTga, flip and swizzleRGB with pictures whose bytes are
 * known beforehand. The loading tests write a small file into a temporary folder or take a
 * fixture, then compare pixels, reported sizes or debug messages with what is expected. The
 * writing tests read their files back through stb_image itself, so their verdict does not depend
 * on loadImage. Tables of cases feed the parameterised suites, and each case's name field becomes
 * its test's name. The debug messages are one record shared by the tests, so a test that compares
 * them clears it just before its call.
 */
#include "extras/ImageFiles.h"

#include "extras/CaseName.h"
#include "extras/DebugMessages.h"
#include "extras/TempFolder.h"
#include "extras/TestPictures.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::kPictureHeight;
using testsupport::kPictureWidth;

using Pixels = std::unique_ptr<unsigned char, decltype(&std::free)>;

// Copies the bytes so that EXPECT_EQ compares contents and not addresses. The pointer must hold at
// least count bytes, which is why callers first assert that it is not null.
std::vector<unsigned char> bytesOf(const unsigned char* pixels, int count) {
    return std::vector<unsigned char>(pixels, pixels + count);
}

// FIXTURES_DIR has to begin with a slash: LoadImageFailure tells a fixture from a name in the
// temporary folder by the first character of the path.
std::string fixture(const char* name) {
    return std::string(FIXTURES_DIR) + "/" + name;
}

// One PNG to load. A requested count of 0 asks for the channels as the file stores them; another
// value asks for a conversion.
struct LoadCase {
    const char* name;
    int fileComponents;
    int requested;
};

class LoadImage : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadImage, putsThePicturesBottomRowFirstAndFourChannelsAsBlueGreenRedAlpha) {
    // The file is written with the stored count, loaded with the requested one, and the result
    // compared with a picture computed from the same formula, pictureByte.
    const LoadCase& c = GetParam();
    testsupport::TempFolder folder;
    const std::string path = folder.file("picture.png");
    ASSERT_TRUE(testsupport::writePicturePng(path, c.fileComponents));

    int width = 0, height = 0, components = 0;
    // The caller owns the buffer loadImage returns and releases it with free; holding it here does
    // so even when an assertion leaves the test early.
    Pixels pixels(loadImage(path.c_str(), &width, &height, &components, c.requested), &std::free);
    ASSERT_NE(pixels, nullptr) << "a valid PNG did not load";
    EXPECT_EQ(width, kPictureWidth);
    EXPECT_EQ(height, kPictureHeight);
    // The reported count describes the file and not the buffer. For greyAlphaAsFour it is 2
    // although four channels arrive, so code that walks the buffer must use the requested count.
    EXPECT_EQ(components, c.fileComponents) << "components must be the count stored in the file";
    // This is the count the buffer really has. For greyAlphaAsFour it is 4, so 5 * 3 * 4 = 60
    // bytes are compared.
    const int delivered = c.requested != 0 ? c.requested : c.fileComponents;
    // The first pixel delivered is (0, 2) of the picture, whose red byte is 1 + 0 + 4 * 0 + 20 * 2
    // = 41. Loaded as stored, rgb begins 41, 42, 43; rgbAsFour begins 43, 42, 41, 255. Only four
    // channels change their order.
    EXPECT_EQ(bytesOf(pixels.get(), width * height * delivered),
              testsupport::loadedPicture(c.fileComponents, delivered))
        << "rows not bottom-up or channels not in texture order";
}

// No case requests fewer channels than the file has, because loadedPixel does not compute the
// reduction of colour to grey; LoadJpeg covers that one. In greyAsThree the first pixel, 41,
// becomes 41, 41, 41.
INSTANTIATE_TEST_SUITE_P(
    ImageFiles, LoadImage,
    testing::Values(LoadCase{"grey", 1, 0}, LoadCase{"greyAlpha", 2, 0}, LoadCase{"rgb", 3, 0},
                    LoadCase{"rgba", 4, 0}, LoadCase{"greyAlphaAsFour", 2, 4},
                    LoadCase{"rgbAsFour", 3, 4}, LoadCase{"greyAsThree", 1, 3}),
    testsupport::CaseName());

// Callers that need only the pixels may leave out all three results. The size compared therefore
// comes from the picture's constants, 5 * 3 * 3 = 45 bytes.
TEST(ImageFiles, loadImageAcceptsNullForTheSizesItReports) {
    testsupport::TempFolder folder;
    const std::string path = folder.file("picture.png");
    ASSERT_TRUE(testsupport::writePicturePng(path, 3));
    Pixels pixels(loadImage(path.c_str(), nullptr, nullptr, nullptr, 0), &std::free);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(bytesOf(pixels.get(), kPictureWidth * kPictureHeight * 3), testsupport::loadedPicture(3, 3));
}

// One file that must not load, with the exact text to be sent, including its closing line feed.
struct FailureCase {
    const char* name;
    std::string path;  // "": the temporary folder itself; relative names are looked up in it
    std::string message;  // "%s" stands for the path
};

// Loading fails in two stages with different texts: trouble opening or reading names the path,
// while a refusal of the contents carries a reason after "STB error: ".
class LoadImageFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(LoadImageFailure, answersNullWithTheMessageAndNoCrash) {
    const FailureCase& c = GetParam();
    testsupport::TempFolder folder;
    // The order matters: the empty path has to be sorted out before its first character is looked
    // at. A path with a leading slash is a fixture and used as it is; missing.png becomes a name
    // in the new, empty temporary folder, so it cannot exist.
    const std::string path = c.path.empty() ? folder.path()
                             : c.path[0] == '/' ? c.path
                                                : folder.file(c.path);
    std::string message = c.message;
    // The temporary folder's path is known only at run time, so the table cannot spell it out. The
    // 2 is the length of the placeholder; messages without one, such as the decoder's, stay as
    // they are.
    if (const auto at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, path);

    // Earlier tests in the same process also provoke messages, and the comparison below is with
    // the whole record.
    testsupport::clearDebugMessages();
    Pixels pixels(loadImage(path.c_str(), nullptr, nullptr, nullptr, 0), &std::free);
    EXPECT_EQ(pixels, nullptr);
    // Comparing the whole list demands exactly one message: silence fails, and so does a second
    // message about the same file.
    EXPECT_EQ(testsupport::debugMessages(), std::vector<std::string>{message});
}

// An empty file counts as an unknown image type and not as a read error, whereas the folder gives
// the read error. Pictures with too large a size fail with the same text in PNG, PNM, GIF, BMP and
// TGA.
INSTANTIATE_TEST_SUITE_P(
    ImageFiles, LoadImageFailure,
    testing::Values(
        FailureCase{"missingFile", "missing.png", "Could not open file %s\n"},
        FailureCase{"folder", "", "Could not read file %s\n"},
        FailureCase{"truncatedPng", fixture("truncated.png"), "STB error: outofdata\n"},
        FailureCase{"randomBytes", fixture("not_an_image.png"), "STB error: unknown image type\n"},
        FailureCase{"emptyFile", fixture("empty.png"), "STB error: unknown image type\n"},
        FailureCase{"headerClaimsHugeSize", fixture("oversized_header.png"), "STB error: too large\n"},
        FailureCase{"pngEndingInAnEmptyDataChunkWithoutChecksum", fixture("png_empty_data_chunk_without_checksum.png"),
                    "STB error: outofdata\n"},
        FailureCase{"pngDataChunkDeclaringMoreThanTheFile", fixture("png_data_chunk_of_1229258789_bytes.png"),
                    "STB error: outofdata\n"},
        FailureCase{"png8192SquareIn4KiB", fixture("png_8192_square_in_4_kib.png"), "STB error: too large\n"},
        // Headers refused before the decoder allocates for them or misreads them.
        FailureCase{"jpegBehindFillByteWithOverlongHuffmanTable", fixture("jpeg_fill_byte_overlong_huffman.jpg"),
                    "STB error: Bogus Huffman table definition\n"},
        FailureCase{"pnmWidthOfElevenDigits", fixture("pnm_huge_width.ppm"), "STB error: too large\n"},
        FailureCase{"gifOf23000Square", fixture("gif_23000_square.gif"), "STB error: too large\n"},
        FailureCase{"gifOf128MiPixels", fixture("gif_16384x8192.gif"), "STB error: too large\n"},
        FailureCase{"bmpOf16384Square", fixture("bmp_16384_square.bmp"), "STB error: too large\n"},
        FailureCase{"tgaOf38MiPixelsIn127Bytes", fixture("tga_rle_6168_square.tga"), "STB error: too large\n"},
        // Formats that are not read.
        FailureCase{"photoshop", fixture("psd_header.psd"), "STB error: Photoshop (PSD) pictures are not read\n"},
        FailureCase{"softimage", fixture("pic_header.pic"), "STB error: Softimage (PIC) pictures are not read\n"},
        FailureCase{"radianceWithZeroRun", fixture("hdr_zero_run.hdr"),
                    "STB error: Radiance (HDR) pictures are not read\n"}),
    testsupport::CaseName());

// 16384 per side and 64 Mi pixels are read; one more pixel per side is refused before decoding.
TEST(ImageFiles, loadImageReadsPicturesUpToTheSizeBounds) {
    testsupport::TempFolder folder;
    // The read member says whether a picture of this size must load.
    struct Size { int width, height; bool read; };
    // With the other side at 1, the pixel count is at most 16385, so it is the bound on a side
    // that decides here. Both directions are tried, since width and height could be checked
    // differently.
    for (const Size size : {Size{16384, 1, true}, Size{1, 16384, true}, Size{16385, 1, false}, Size{1, 16385, false}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The cast makes the product a size_t before the multiplication. One grey byte per pixel
        // keeps the largest buffer at 16385 bytes.
        const std::vector<unsigned char> grey(size_t(size.width) * size.height, 128);
        const std::string path = folder.file("wide.png");
        // The last argument is the length of a row in bytes, which equals the width at one byte
        // per pixel. Each round overwrites the same file.
        ASSERT_TRUE(stbi_write_png(path.c_str(), size.width, size.height, 1, grey.data(), size.width));
        int width = 0, height = 0;
        Pixels pixels(loadImage(path.c_str(), &width, &height, nullptr, 0), &std::free);
        // An expectation and not an assertion, so that one wrong size does not keep the others
        // from being tried.
        EXPECT_EQ(pixels != nullptr, size.read);
        // Nothing is asked of width and height after a refusal.
        if (size.read) {
            EXPECT_EQ(width, size.width);
            EXPECT_EQ(height, size.height);
        }
    }
}

// JPEGs (decoded by libjpeg-turbo) come out as every other picture: the bottom row first, four
// components as blue, green, red, alpha, and each requested count from either kind of file.
struct JpegCase {
    const char* name;
    const char* file;
    // As in LoadCase, 0 asks for the components as stored.
    int requested;
    // The count to be reported, whatever was requested: colourAsGrey still expects 3.
    int stored;
    std::vector<unsigned char> bottom, top;  // the first pixel of the first and of the last row
};

class LoadJpeg : public testing::TestWithParam<JpegCase> {};

// The expected pixel's length doubles as the delivered component count, so bottom and top of a
// case must be equally long and match what its requested value yields.
TEST_P(LoadJpeg, deliversTheRequestedComponentsBottomRowFirst) {
    const JpegCase& c = GetParam();
    int width = 0, height = 0, stored = 0;
    Pixels pixels(loadImage(fixture(c.file).c_str(), &width, &height, &stored, c.requested), &std::free);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 16);
    // The address of the last row is computed from the height, so a wrong one has to end the test
    // before anything is read there.
    ASSERT_EQ(height, 16);
    EXPECT_EQ(stored, c.stored);
    const size_t components = c.bottom.size();
    // Skips all rows but the last: with four components 15 * 16 * 4 = 960 bytes. The last row in
    // memory is the picture's top row.
    const unsigned char* last = pixels.get() + size_t(height - 1) * width * components;
    for (size_t i = 0; i < components; ++i) {
        // JPEG is lossy, so a decoded component may lie a little off the original colour; up to 8
        // steps are accepted.
        EXPECT_NEAR(pixels.get()[i], c.bottom[i], 8) << "component " << i << " of the bottom row";
        EXPECT_NEAR(last[i], c.top[i], 8) << "component " << i << " of the top row";
    }
}

// Grey is the weighted sum of the colours: blue gives 0.114 * 255, about 29, and red 0.299 * 255,
// about 76. Blue at the bottom is 0, 0, 255 as stored but 255, 0, 0, 255 in four components.
INSTANTIATE_TEST_SUITE_P(
    ImageFiles, LoadJpeg,
    testing::Values(JpegCase{"colourAsStored", "red_over_blue.jpg", 0, 3, {0, 0, 255}, {255, 0, 0}},
                    JpegCase{"colourAsBlueGreenRedAlpha", "red_over_blue.jpg", 4, 3, {255, 0, 0, 255}, {0, 0, 255, 255}},
                    JpegCase{"colourAsGrey", "red_over_blue.jpg", 1, 3, {29}, {76}},
                    JpegCase{"greyAsStored", "white_over_black_grey.jpg", 0, 1, {0}, {255}},
                    JpegCase{"greyWithAlpha", "white_over_black_grey.jpg", 2, 1, {0, 255}, {255, 255}},
                    JpegCase{"greyAsRedGreenBlue", "white_over_black_grey.jpg", 3, 1, {0, 0, 0}, {255, 255, 255}}),
    testsupport::CaseName());

// An interlaced PNG's seven passes come together into the whole picture: red and green quadrants
// over blue and white, 8x8.
TEST(ImageFiles, loadImageJoinsThePassesOfAnInterlacedPng) {
    int width = 0, height = 0, stored = 0;
    Pixels pixels(loadImage(fixture("png_adam7_quadrants.png").c_str(), &width, &height, &stored, 0), &std::free);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 8);
    ASSERT_EQ(height, 8);
    // The loop below steps three bytes per pixel, so another count must stop the test here.
    ASSERT_EQ(stored, 3);
    // Listed from the bottom left: blue, white, then the upper red and green. Pixel (5, 6) gets
    // index 1 * 2 + 1 = 3, green.
    const std::vector<unsigned char> quadrants[4] = {{0, 0, 255}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(bytesOf(pixels.get() + (y * 8 + x) * 3, 3), quadrants[(y >= 4) * 2 + (x >= 4)])
                << "pixel " << x << ", " << y << " counted from the bottom left";
}

// A JPEG may begin with fill bytes before its start marker; it is read as without them.
TEST(ImageFiles, loadImageReadsAJpegBehindFillBytes) {
    testsupport::TempFolder folder;
    std::FILE* original = std::fopen(RELIABILITY_IMAGES "/tiny.jpg", "rb");
    ASSERT_NE(original, nullptr);
    // The buffer is larger than the picture is expected to be and is cut to the bytes actually
    // read; a replacement picture has to fit into 4096 bytes.
    std::vector<unsigned char> jpeg(4096);
    jpeg.resize(std::fread(jpeg.data(), 1, jpeg.size(), original));
    std::fclose(original);
    // A JPEG starts with FF D8, so the file now starts with FF FF FF D8.
    jpeg.insert(jpeg.begin(), {0xFF, 0xFF});
    const std::string path = folder.file("filled.jpg");
    std::FILE* filled = std::fopen(path.c_str(), "wb");
    ASSERT_NE(filled, nullptr);
    std::fwrite(jpeg.data(), 1, jpeg.size(), filled);
    std::fclose(filled);
    int width = 0, height = 0;
    Pixels pixels(loadImage(path.c_str(), &width, &height, nullptr, 0), &std::free);
    EXPECT_NE(pixels, nullptr) << "a JPEG with fill bytes was refused";
}

// stb_image keeps the reason of its latest failure. The truncated file sets one, and the missing
// file must leave it untouched, which shows that no decoding was tried.
TEST(ImageFiles, aMissingFileNeverReachesTheDecoder) {
    testsupport::TempFolder folder;
    Pixels truncated(loadImage(fixture("truncated.png").c_str(), nullptr, nullptr, nullptr, 0), &std::free);
    const char* reasonBefore = stbi_failure_reason();
    Pixels missing(loadImage(folder.file("missing.png").c_str(), nullptr, nullptr, nullptr, 0), &std::free);
    EXPECT_EQ(missing, nullptr);
    // Both sides are char pointers, so this compares addresses and not texts.
    EXPECT_EQ(stbi_failure_reason(), reasonBefore) << "the decoder ran on a file that does not exist";
}

// The values -1 and 5 lie just outside the range 0 to 4. Both a TGA and a PNG are tried, as
// stb_image decodes them by separate code.
TEST(ImageFiles, loadImageRefusesComponentCountsTheDecoderCannotDeliver) {
    testsupport::TempFolder folder;
    const std::vector<unsigned char> bytes = testsupport::picture(3);
    const std::string tga = folder.file("picture.tga"), png = folder.file("picture.png");
    ASSERT_TRUE(stbi_write_tga(tga.c_str(), kPictureWidth, kPictureHeight, 3, bytes.data()));
    ASSERT_TRUE(testsupport::writePicturePng(png, 3));
    for (const std::string& path : {tga, png}) {
        for (int requested : {-1, 5}) {
            SCOPED_TRACE(path + " requested " + std::to_string(requested));
            testsupport::clearDebugMessages();
            Pixels pixels(loadImage(path.c_str(), nullptr, nullptr, nullptr, requested), &std::free);
            EXPECT_EQ(pixels, nullptr);
            // The single message is loadImage's own; an additional one from the decoder would make
            // the lists differ.
            EXPECT_EQ(testsupport::debugMessages(),
                      std::vector<std::string>{"loadImage: " + std::to_string(requested) +
                                               " components requested, 0 to 4 can be delivered\n"});
        }
    }
}

struct WriteCase {
    const char* name;
    bool png;
    int components;
};

class WriteClientMemory : public testing::TestWithParam<WriteCase> {};

// The picture lists its top row first, and stb_image by default returns the top row first too.
// Equal bytes therefore mean that the writers neither turn the rows over nor exchange channels,
// unlike loadImage.
TEST_P(WriteClientMemory, readsBackAsWrittenWithTheFirstRowOnTop) {
    const WriteCase& c = GetParam();
    testsupport::TempFolder folder;
    const std::string path = folder.file(c.png ? "out.png" : "out.tga");
    const std::vector<unsigned char> written = testsupport::picture(c.components);
    ASSERT_TRUE(c.png ? writeToPng(path.c_str(), kPictureWidth, kPictureHeight, c.components, written.data())
                      : writeToTga(path.c_str(), kPictureWidth, kPictureHeight, c.components, written.data()));

    int width = 0, height = 0, components = 0;
    Pixels read(stbi_load(path.c_str(), &width, &height, &components, 0), &std::free);
    // The assertions come before the comparison because the number of bytes read from the buffer
    // is computed from these three results.
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    ASSERT_EQ(width, kPictureWidth);
    ASSERT_EQ(height, kPictureHeight);
    ASSERT_EQ(components, c.components);
    EXPECT_EQ(bytesOf(read.get(), width * height * components), written) << "the file's pixels differ";
}

INSTANTIATE_TEST_SUITE_P(
    ImageFiles, WriteClientMemory,
    testing::Values(WriteCase{"tgaGrey", false, 1}, WriteCase{"tgaGreyAlpha", false, 2},
                    WriteCase{"tgaRgb", false, 3}, WriteCase{"tgaRgba", false, 4},
                    WriteCase{"pngGrey", true, 1}, WriteCase{"pngGreyAlpha", true, 2},
                    WriteCase{"pngRgb", true, 3}, WriteCase{"pngRgba", true, 4}),
    testsupport::CaseName());

// Three components at width 10 make rows of 30 bytes, so a stride of 32 leaves two padding bytes
// after each row.
TEST(ImageFiles, writeToPngSkipsThePaddingOfAGivenRowStride) {
    constexpr int width = 10, height = 2, stride = 32;
    // The pixel values run from 0 to 29 and from 100 to 129, so 0xEE (238) occurs only in the
    // padding.
    std::vector<unsigned char> padded(stride * height, 0xEE);
    std::vector<unsigned char> rows;
    // The assignment's value is pushed as well, which fills the padded source and the tightly
    // packed expectation in one pass.
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * 3; ++i)
            rows.push_back(padded[y * stride + i] = static_cast<unsigned char>(y * 100 + i));
    testsupport::TempFolder folder;
    const std::string path = folder.file("strided.png");
    ASSERT_TRUE(writeToPng(path.c_str(), width, height, 3, padded.data(), stride));

    int readWidth = 0, readHeight = 0, components = 0;
    Pixels read(stbi_load(path.c_str(), &readWidth, &readHeight, &components, 0), &std::free);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(readWidth * readHeight * components, width * height * 3);
    EXPECT_EQ(bytesOf(read.get(), width * height * 3), rows) << "padding bytes reached the file";
}

// One call that must be refused, with a single thing wrong in its arguments.
struct BadWriteCase {
    const char* name;
    bool png;
    int width, height, components;
    bool withData;
    const char* file;  // null: no path
};

class WriteClientMemoryRefused : public testing::TestWithParam<BadWriteCase> {};

TEST_P(WriteClientMemoryRefused, answersFalseAndLeavesNoFile) {
    const BadWriteCase& c = GetParam();
    testsupport::TempFolder folder;
    // These 64 bytes cover the small cases, the largest being 2 * 2 * 5 = 20. They do not cover
    // pngSizeOverflowsAnInt, which has to be refused before any pixel is read.
    const std::vector<unsigned char> data(64, 0x55);
    // The string must outlive the call, since pathArgument points into it.
    const std::string path = c.file != nullptr ? folder.file(c.file) : std::string();
    const char* pathArgument = c.file != nullptr ? path.c_str() : nullptr;
    const void* dataArgument = c.withData ? data.data() : nullptr;
    EXPECT_FALSE(c.png ? writeToPng(pathArgument, c.width, c.height, c.components, dataArgument)
                       : writeToTga(pathArgument, c.width, c.height, c.components, dataArgument));
    // Looking at the whole folder also catches a file under another name, and a missing folder
    // that was created on the way.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "a refused write left a file behind";
}

// 65536 * 65536 * 4 is 2 to the power 34, which cut to 32 bits is 0, so a size computed in an int
// could pass for a small one.
INSTANTIATE_TEST_SUITE_P(
    ImageFiles, WriteClientMemoryRefused,
    testing::Values(BadWriteCase{"pngFiveComponents", true, 2, 2, 5, true, "a.png"},
                    BadWriteCase{"tgaFiveComponents", false, 2, 2, 5, true, "a.tga"},
                    BadWriteCase{"pngNoComponents", true, 2, 2, 0, true, "a.png"},
                    BadWriteCase{"pngZeroWidth", true, 0, 2, 3, true, "a.png"},
                    BadWriteCase{"tgaNegativeHeight", false, 2, -1, 3, true, "a.tga"},
                    BadWriteCase{"pngSizeOverflowsAnInt", true, 65536, 65536, 4, true, "a.png"},
                    BadWriteCase{"pngNoData", true, 2, 2, 3, false, "a.png"},
                    BadWriteCase{"tgaNoPath", false, 2, 2, 3, true, nullptr},
                    BadWriteCase{"pngInMissingFolder", true, 2, 2, 3, true, "missing/a.png"}),
    testsupport::CaseName());

TEST(ImageFiles, flipReversesTheRowOrder) {
    std::vector<unsigned char> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Three rows of 2 * 2 = 4 bytes: the outer rows change places, the middle one stays, and the
    // order within a row is kept.
    flip(rows.data(), 2, 3, 2);
    EXPECT_EQ(rows, (std::vector<unsigned char>{9, 10, 11, 12, 5, 6, 7, 8, 1, 2, 3, 4}));
}

struct SwizzleCase {
    const char* name;
    int step;
    std::vector<unsigned char> expected;
};

class SwizzleRGB : public testing::TestWithParam<SwizzleCase> {};

TEST_P(SwizzleRGB, exchangesTheFirstAndThirdByteOfEveryPixelOfThreeOrMoreBytes) {
    const SwizzleCase& c = GetParam();
    std::vector<unsigned char> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // One row of as many pixels as fit: step 3 gives 4 pixels, step 4 gives 3, always covering the
    // 12 bytes.
    swizzleRGB(data.data(), 1, 12 / c.step, c.step);
    EXPECT_EQ(data, c.expected);
}

// With step 4 the bytes 4, 8 and 12 stay, as alpha must. With steps 1 and 2 a pixel has no third
// byte, and an exchange would reach into its neighbour.
INSTANTIATE_TEST_SUITE_P(
    ImageFiles, SwizzleRGB,
    testing::Values(SwizzleCase{"step3", 3, {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
                    SwizzleCase{"step4", 4, {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12}},
                    SwizzleCase{"step2KeepsEverything", 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                    SwizzleCase{"step1KeepsEverything", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}),
    testsupport::CaseName());

}  // namespace
