/*
 * Checks the format helpers by calling them directly, with plain byte buffers and no GL context. A
 * table of cases drives one parameterized test, which runs a writer on a buffer filled with 0xAA
 * and compares each byte afterwards. The remaining tests cover the lookup from format to writer,
 * the size of a client pixel and the size of an S3TC image, partly by comparing them with the rows
 * of glFormatDescs.
 */
#include "gfx/TextureFormats.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace RAVav;

namespace {

struct WriterCase {
    const char* name;
    PixelFunc writer;
    float c0, c1, c2, c3;
    // Its length also serves as the pixel size: the test multiplies it by x to find the addressed
    // pixel.
    std::vector<unsigned char> expected;
};

class PixelWriterTest : public testing::TestWithParam<WriterCase> {};

// Pixel (2, 1) of slice 1 in a buffer of 24-byte rows and 96-byte slices; nothing else changes.
TEST_P(PixelWriterTest, StoresItsBytesAtTheAddressedPixelOnly) {
    const WriterCase& c = GetParam();
    std::vector<unsigned char> buffer(256, 0xAA);
    c.writer(buffer.data(), 2, 1, 1, 24, 96, c.c0, c.c1, c.c2, c.c3);
    // A 4-byte pixel starts at 24 + 8 + 96 = 128. The largest, 16 bytes, starts at 152 and ends
    // before 168, inside the 256 bytes.
    const size_t at = 1 * 24 + 2 * c.expected.size() + 96;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const bool inPixel = i >= at && i < at + c.expected.size();
        EXPECT_EQ(buffer[i], inPixel ? c.expected[i - at] : 0xAA) << c.name << ", byte " << i;
    }
}

std::vector<unsigned char> bytesOf(std::initializer_list<float> values) {
    std::vector<unsigned char> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// The scaled writer truncates: 0.5 * 255 = 127.5 gives 0x7F, and 1.5 * 255 = 382 = 0x17E keeps
// 0x7E. Unscaled values keep their low byte, so 300 becomes 44 and -1 becomes 0xFF. The last case
// expects the fill value itself, which holds only if the writer leaves the pixel alone.
INSTANTIATE_TEST_SUITE_P(
    Writers, PixelWriterTest,
    testing::Values(WriterCase{"a8r8g8b8_scaled_bgra", pixelA8R8G8B8, 1, 0.5f, 0, 1, {0x00, 0x7F, 0xFF, 0xFF}},
                    WriterCase{"a8r8g8b8_over_one_keeps_low_bits", pixelA8R8G8B8, 1.5f, 0, 0, 0, {0, 0, 0x7E, 0}},
                    WriterCase{"r8g8b8_unscaled_bgr", pixelR8G8B8, 255, 128, 0, 7, {0x00, 0x80, 0xFF}},
                    WriterCase{"r8g8b8_negative_wraps", pixelR8G8B8, -1, 256, 3.9f, 0, {3, 0, 0xFF}},
                    WriterCase{"l8", pixelL8, 300, 1, 2, 3, {44}},
                    WriterCase{"r32f", pixelR32F, 0.25f, 9, 9, 9, bytesOf({0.25f})},
                    WriterCase{"a32b32g32r32f", pixelA32B32G32R32F, 1, 2, 3, 4, bytesOf({1, 2, 3, 4})},
                    WriterCase{"a16b16g16r16f_writes_nothing", pixelA16B16G16R16F, 1, 1, 1, 1,
                               std::vector<unsigned char>(8, 0xAA)}),
    [](const auto& info) { return info.param.name; });

TEST(TextureFormatsTest, EveryFormatWithAWriterSelectsIt) {
    EXPECT_EQ(pixelFuncFor(Texture::FORMAT_R8G8B8), &pixelR8G8B8);
    EXPECT_EQ(pixelFuncFor(Texture::FORMAT_A8R8G8B8), &pixelA8R8G8B8);
    EXPECT_EQ(pixelFuncFor(Texture::FORMAT_L8), &pixelL8);
    EXPECT_EQ(pixelFuncFor(Texture::FORMAT_A16B16G16R16F), &pixelA16B16G16R16F);
    EXPECT_EQ(pixelFuncFor(Texture::FORMAT_R32F), &pixelR32F);
    EXPECT_EQ(pixelFuncFor(Texture::FORMAT_A32B32G32R32F), &pixelA32B32G32R32F);
    for (Texture::FORMAT none : {Texture::FORMAT_UNKNOWN, Texture::FORMAT_A8B8G8R8, Texture::FORMAT_YCBCR422,
                                 Texture::FORMAT_A32L32F, Texture::FORMAT_DXT5})
        EXPECT_EQ(pixelFuncFor(none), nullptr) << "format " << none;
}

TEST(TextureFormatsTest, ClientPixelsAreSizedByComponentsAndType) {
    // Every row of the table agrees with its own format and type.
    for (int f = 0; f < textureFormatCount; ++f) {
        // Compressed rows are skipped because their data is sized by block, not by pixel.
        if (isCompressedFormat(static_cast<Texture::FORMAT>(f))) continue;
        EXPECT_EQ(clientBytesPerPixel(glFormatDescs[f].glFormat, glFormatDescs[f].glType), glFormatDescs[f].bytesPerPixel)
            << "format " << f;
    }
    EXPECT_EQ(clientBytesPerPixel(GL_LUMINANCE, GL_UNSIGNED_BYTE), 1);
    EXPECT_EQ(clientBytesPerPixel(GL_ALPHA, GL_UNSIGNED_BYTE), 1);
    EXPECT_EQ(clientBytesPerPixel(GL_BGR, GL_UNSIGNED_BYTE), 3);
    EXPECT_EQ(clientBytesPerPixel(GL_RGBA, GL_FLOAT), 16);
    // A packed type holds the whole pixel, so its size is not multiplied by the component count.
    EXPECT_EQ(clientBytesPerPixel(GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV), 4);
    EXPECT_EQ(clientBytesPerPixel(GL_RGB, GL_UNSIGNED_SHORT_5_6_5), 2);
}

TEST(TextureFormatsTest, S3TCImagesAreWholeBlocks) {
    // 112 / 4 = 28 blocks a side, and 28 * 28 * 16 = 12544; 8-byte DXT1 blocks give half. A 5x2
    // image rounds up to 2x1 blocks, 32 bytes.
    EXPECT_EQ(s3tcImageSize(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 112, 112), 12544);
    EXPECT_EQ(s3tcImageSize(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 112, 112), 6272);
    EXPECT_EQ(s3tcImageSize(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 1, 1), 8) << "one pixel is one whole block";
    EXPECT_EQ(s3tcImageSize(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 5, 2), 32);
    EXPECT_EQ(s3tcImageSize(GL_RGBA8, 16, 16), 0);
}

// GoogleTest picks this up for failure messages, which then show the case name instead of raw
// struct bytes.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
