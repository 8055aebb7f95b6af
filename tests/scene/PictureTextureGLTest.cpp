// The scene's picture textures hold the unpacked pixels exactly, in whatever byte order the driver
// stores them: read back as blue, green, red, alpha, every byte of the picture is the same, and
// padded storage (without non-power-of-two textures) is zero outside the picture.
#include "PictureTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct PictureCase {
    const char* name;
    // A function rather than a picture, so that unpacking happens inside the running test and not
    // while the tests are being registered.
    std::shared_ptr<const UnpackedPicture> (*unpacked)();
};

void PrintTo(const PictureCase& picture, std::ostream* out) { *out << picture.name; }

class PictureTextureGLTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTextureGLTest, ReadsBackAsThePicturesBytes) {
    const auto picture = GetParam().unpacked();
    ASSERT_NE(picture, nullptr);
    const std::unique_ptr<RAVav::Texture> texture(createPictureTexture(*picture));
    ASSERT_TRUE(texture->isValid());
    EXPECT_EQ(texture->width, picture->width());
    EXPECT_EQ(texture->height, picture->height());

    const size_t rowBytes = size_t(picture->width()) * 4;
    // Rows are further apart in padded storage: a picture 100 pixels wide in storage 128 wide has
    // rows of 400 bytes that start every 512.
    const size_t storageRowBytes = size_t(texture->storageWidth) * 4;
    // Filled with a non-zero byte, so that margin bytes the read-back never wrote fail the zero
    // check below.
    std::vector<unsigned char> stored(storageRowBytes * texture->storageHeight, 0xAB);
    glBindTexture(GL_TEXTURE_2D, texture->glId);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, stored.data());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    int wrongRows = 0, firstWrong = -1;
    for (int row = 0; row < picture->height(); ++row)
        if (std::memcmp(&stored[row * storageRowBytes], picture->pixels() + row * rowBytes, rowBytes) != 0) {
            // Only the first mismatch sets the row, while the count goes on.
            if (wrongRows++ == 0) firstWrong = row;
        }
    EXPECT_EQ(wrongRows, 0) << "rows of the texture differ from the picture, the first row " << firstWrong;

    // Rows inside the picture are checked from their right edge, rows past its height from byte 0.
    // With a 100 × 50 picture in 128 × 64 storage, that is bytes 400 to 511 of rows 0 to 49 and
    // all of rows 50 to 63; without padding nothing is left to check.
    size_t nonZeroMargin = 0;
    for (int row = 0; row < texture->storageHeight; ++row)
        for (size_t byte = row < picture->height() ? rowBytes : 0; byte < storageRowBytes; ++byte)
            nonZeroMargin += stored[row * storageRowBytes + byte] != 0;
    EXPECT_EQ(nonZeroMargin, 0u) << "bytes of the storage outside the picture are not zero";
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTextureGLTest,
                         testing::Values(PictureCase{"globe", &UnpackedPicture::globe},
                                         PictureCase{"flakes", &UnpackedPicture::flakes}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

}  // namespace
