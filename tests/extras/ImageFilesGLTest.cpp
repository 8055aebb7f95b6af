/*
 * Checks the image file functions that take or return a Texture, on a live GL context. Loading
 * tests write a known picture to a temporary PNG, turn it into a texture and compare the locked
 * storage with bytes computed in client memory; writing tests go the other way and decode the file
 * with stb_image directly. The storage can be larger than the picture, so storageRegion builds the
 * expected bytes including the zero margin. Tests share the GL error flag,
 * Texture::currentSamplers and the recorded debug messages, so message checks clear the record
 * right before the call they examine.
 */
#include "extras/ImageFiles.h"

#include "extras/CaseName.h"
#include "extras/DebugMessages.h"
#include "extras/TempFolder.h"
#include "extras/TestPictures.h"
#include "gfx/GLState.h"
#include "support/GLTestMain.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using RAVav::Texture;
using testsupport::kPictureHeight;
using testsupport::kPictureWidth;

using Pixels = std::unique_ptr<unsigned char, decltype(&std::free)>;

// The texture's whole level 0 as lock delivers it (storage rows, row 0 first).
std::vector<unsigned char> storedBytes(Texture& texture) {
    // lock comes before lockPitch is read, and the bytes are copied out before unlock, so the
    // result does not depend on the buffer outliving the lock.
    const unsigned char* buffer = texture.lock(Texture::LOCK_READ, 0);
    // Whole rows of lockPitch bytes are taken. If the pitch held padding beyond the pixels, the
    // result would be longer than what storageRegion builds and the comparisons would fail.
    std::vector<unsigned char> bytes(buffer, buffer + texture.lockPitch * texture.storageHeight);
    texture.unlock();
    return bytes;
}

// `image` (width x height pixels of `components` bytes, tightly packed) placed in the first rows
// and columns of a zeroed storage, then cut to the part from (x, y) to the far corner.
std::vector<unsigned char> storageRegion(const std::vector<unsigned char>& image, int width, int height,
                                         int components, int storageWidth, int storageHeight, int x, int y) {
    std::vector<unsigned char> region;
    // For a 5x3 image in an 8x4 storage cut from (2, 1), this gives 3 rows of 6 pixels: columns 2
    // to 4 of rows 1 and 2 come from the image, columns 5 to 7 and the whole of row 3 are zero.
    // The bounds test comes before the index, which would otherwise run into the next row or past
    // the end.
    for (int row = y; row < storageHeight; ++row)
        for (int column = x; column < storageWidth; ++column)
            for (int c = 0; c < components; ++c)
                region.push_back(row < height && column < width
                                     ? image[(row * width + column) * components + c]
                                     : 0);
    return region;
}

struct DecodedFile {
    int width = 0, height = 0, components = 0;
    std::vector<unsigned char> bytes;  // the file's first row first
};

// A file that does not decode leaves `bytes` empty, which is how callers recognise the failure.
DecodedFile decode(const std::string& path) {
    DecodedFile file;
    // The last argument 0 keeps the file's own channel count, so `components` describes both the
    // file and the layout of `bytes`.
    Pixels pixels(stbi_load(path.c_str(), &file.width, &file.height, &file.components, 0), &std::free);
    if (pixels)
        file.bytes.assign(pixels.get(), pixels.get() + file.width * file.height * file.components);
    return file;
}

// `requested` 0 keeps the channels of the file; another value is the count the loader has to
// convert to. `format` is the texture format expected for the delivered count.
struct TextureCase {
    const char* name;
    int fileComponents;
    int requested;
    Texture::FORMAT format;
};

class TextureFromImage : public testing::TestWithParam<TextureCase> {};

TEST_P(TextureFromImage, storesThePicturesBottomRowAsTextureRowZero) {
    const TextureCase& c = GetParam();
    testsupport::TempFolder folder;
    const std::string path = folder.file("picture.png");
    ASSERT_TRUE(testsupport::writePicturePng(path, c.fileComponents));

    std::unique_ptr<Texture> texture(textureFromImage(path.c_str(), c.requested, 1));
    ASSERT_NE(texture, nullptr) << "a valid PNG gave no texture";
    // GL keeps an error until it is read, so this also reports one raised by any earlier call that
    // nobody asked about.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(texture->format, c.format);
    EXPECT_EQ(texture->width, kPictureWidth);
    EXPECT_EQ(texture->height, kPictureHeight);
    // For greyAlphaAsFour the file holds 2 channels but 4 are delivered, so the expected bytes are
    // counted with 4.
    const int delivered = c.requested != 0 ? c.requested : c.fileComponents;
    // Starting at (0, 0) the region covers the full storage, so the margin around the picture is
    // checked to be zero as well.
    EXPECT_EQ(storedBytes(*texture),
              storageRegion(testsupport::loadedPicture(c.fileComponents, delivered), kPictureWidth,
                            kPictureHeight, delivered, texture->storageWidth, texture->storageHeight, 0, 0))
        << "the texture's rows or channels differ from the picture (bottom row first, texture byte order)";
}

// The two-channel picture appears only with four channels requested, because two channels as
// stored are refused, as the next test shows.
INSTANTIATE_TEST_SUITE_P(
    ImageFiles, TextureFromImage,
    testing::Values(TextureCase{"grey", 1, 0, Texture::FORMAT_L8},
                    TextureCase{"rgb", 3, 0, Texture::FORMAT_R8G8B8},
                    TextureCase{"rgba", 4, 0, Texture::FORMAT_A8R8G8B8},
                    TextureCase{"greyAlphaAsFour", 2, 4, Texture::FORMAT_A8R8G8B8},
                    TextureCase{"greyAsThree", 1, 3, Texture::FORMAT_R8G8B8}),
    testsupport::CaseName());

TEST(ImageFilesGL, textureFromImageAnswersNullForPicturesNoFormatHolds) {
    testsupport::TempFolder folder;
    const std::string greyAlpha = folder.file("grey-alpha.png");
    ASSERT_TRUE(testsupport::writePicturePng(greyAlpha, 2));

    // Cleared after the picture is written, so that only the load can have sent what is compared.
    // Comparing the whole list also fails on a second, unexpected message.
    testsupport::clearDebugMessages();
    EXPECT_EQ(textureFromImage(greyAlpha.c_str(), 0, 1), nullptr) << "two channels have no texture format";
    EXPECT_EQ(testsupport::debugMessages(), std::vector<std::string>{"textureFromImage: Unknown format!\n"});

    testsupport::clearDebugMessages();
    const std::string missing = folder.file("missing.png");
    EXPECT_EQ(textureFromImage(missing.c_str(), 0, 1), nullptr);
    EXPECT_EQ(testsupport::debugMessages(), std::vector<std::string>{"Could not open file " + missing + "\n"});
}

// The storage starts with the picture's bottom row while the projection counts y downwards; this
// checks on real pixels that draw brings the two together.
TEST(ImageFilesGL, aLoadedPictureShowsUprightUnflippedUnderAYDownProjection) {
    testsupport::TempFolder folder;
    const std::string path = folder.file("picture.png");
    ASSERT_TRUE(testsupport::writePicturePng(path, 4));
    std::unique_ptr<Texture> texture(textureFromImage(path.c_str(), 0, 1));
    ASSERT_NE(texture, nullptr);
    // The filters are set while the texture is bound. Nearest filtering makes each screen pixel
    // show exactly one picture pixel, so the bytes can be compared for equality instead of within
    // a tolerance.
    texture->bind(0);
    texture->setMagFilter(Texture::FILTER_NEAREST);
    texture->setMinFilter(Texture::FILTER_NEAREST);
    texture->unbind();

    constexpr int cell = 10;  // screen pixels per picture pixel
    // Framebuffer 0 is the default surface, so both the drawing and glReadPixels work on it even
    // if an earlier test left another framebuffer bound.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    RAVav::setViewport(0, 0, testsupport::kSurfaceWidth, testsupport::kSurfaceHeight);
    RAVav::setOrtho(testsupport::kSurfaceWidth, testsupport::kSurfaceHeight);
    // The picture has an alpha channel, so blending would mix it with the clear colour, and a
    // current colour other than white could tint it.
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    texture->draw(0, 0, kPictureWidth * cell, kPictureHeight * cell, false);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            unsigned char shown[4] = {};
            // glReadPixels counts rows from the bottom, while y counts from the top. The sample
            // sits in the middle of the cell, away from its edges: picture row 2 is read 25 rows
            // below the top, at kSurfaceHeight - 26.
            const int fromBottom = testsupport::kSurfaceHeight - 1 - (y * cell + cell / 2);
            glReadPixels(x * cell + cell / 2, fromBottom, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, shown);
            // Alpha is left out, since whether the surface stores any depends on its pixel format.
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(shown[c], testsupport::pictureByte(x, y, c))
                    << "channel " << c << " of picture pixel (" << x << ", " << y
                    << ", from the top) is not where it belongs on screen";
        }
    }
}

// A 5x3 texture of the picture's bytes, given to create as they are (texture row 0 first).
std::unique_ptr<Texture> pictureTexture(Texture::FORMAT format, int components) {
    // Answers null when create fails, so callers assert on the result before using it. The
    // picture's bytes are a temporary that dies at the end of the condition, so create has to be
    // done with them when it returns.
    auto texture = std::make_unique<Texture>();
    if (!texture->create(testsupport::picture(components).data(), kPictureWidth, kPictureHeight, format, 1))
        return nullptr;
    return texture;
}

// writeTextureToPng from (x, y), or writeTextureToTga, into a file in `folder`, whose path is
// returned in `path`.
bool writeTextureFile(const testsupport::TempFolder& folder, bool png, Texture& texture, std::string& path,
                      int x = 0, int y = 0) {
    // The path is set before the write, so a caller can look for the file even after a refusal.
    // For a TGA, x and y have no effect: that function takes no first pixel and writes from the
    // start.
    path = folder.file(png ? "texture.png" : "texture.tga");
    return png ? writeTextureToPng(path.c_str(), texture, x, y) : writeTextureToTga(path.c_str(), texture);
}

// Resolved against the texture's storage at run time: (0, 0), (2, 1), or the last stored pixel.
enum class Origin { start, inside, farCorner };

// Shared by two suites. TGA cases have to use Origin::start, because the origin cannot reach the
// TGA writer; ReadBackWrittenTexture ignores the field.
struct WriteCase {
    const char* name;
    bool png;
    Texture::FORMAT format;
    int components;
    Origin origin;
};

class WriteTexture : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteTexture, writesTheStoredPixelsFromTheFirstPixelToTheFarCorner) {
    const WriteCase& c = GetParam();
    std::unique_ptr<Texture> texture = pictureTexture(c.format, c.components);
    ASSERT_NE(texture, nullptr);
    // With an 8x4 storage, `inside` leaves a file of 6x3 pixels and `farCorner`, at (7, 3), a
    // single one, which then lies in the margin and is expected to be zero.
    const int x = c.origin == Origin::start ? 0 : c.origin == Origin::inside ? 2 : texture->storageWidth - 1;
    const int y = c.origin == Origin::start ? 0 : c.origin == Origin::inside ? 1 : texture->storageHeight - 1;
    testsupport::TempFolder folder;
    std::string path;
    ASSERT_TRUE(writeTextureFile(folder, c.png, *texture, path, x, y));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(texture->lockBuffer, nullptr) << "the texture was left locked";

    const DecodedFile file = decode(path);
    ASSERT_FALSE(file.bytes.empty()) << "the written file does not decode: " << stbi_failure_reason();
    // The file's size follows from the storage and not from the picture, so the margin is written
    // too.
    EXPECT_EQ(file.width, texture->storageWidth - x);
    EXPECT_EQ(file.height, texture->storageHeight - y);
    EXPECT_EQ(file.components, c.components);
    EXPECT_EQ(file.bytes, storageRegion(testsupport::picture(c.components), kPictureWidth, kPictureHeight,
                                        c.components, texture->storageWidth, texture->storageHeight, x, y))
        << "the file does not hold the storage as stored (row 0 first, texture byte order, zero margin)";
}

INSTANTIATE_TEST_SUITE_P(
    ImageFiles, WriteTexture,
    testing::Values(WriteCase{"tgaGrey", false, Texture::FORMAT_L8, 1, Origin::start},
                    WriteCase{"tgaRgb", false, Texture::FORMAT_R8G8B8, 3, Origin::start},
                    WriteCase{"tgaBgra", false, Texture::FORMAT_A8R8G8B8, 4, Origin::start},
                    WriteCase{"pngGrey", true, Texture::FORMAT_L8, 1, Origin::start},
                    WriteCase{"pngRgb", true, Texture::FORMAT_R8G8B8, 3, Origin::start},
                    WriteCase{"pngBgra", true, Texture::FORMAT_A8R8G8B8, 4, Origin::start},
                    WriteCase{"pngBgraFromInside", true, Texture::FORMAT_A8R8G8B8, 4, Origin::inside},
                    WriteCase{"pngGreyFromInside", true, Texture::FORMAT_L8, 1, Origin::inside},
                    WriteCase{"pngRgbFromTheFarCorner", true, Texture::FORMAT_R8G8B8, 3, Origin::farCorner}),
    testsupport::CaseName());

class ReadBackWrittenTexture : public testing::TestWithParam<WriteCase> {};

// Files get the stored bytes as they are, texture row 0 as their top row, and loading puts a
// file's bottom row first and turns four channels from red, green, blue, alpha into blue,
// green, red, alpha: the texture read back holds the storage upside down, and a four-channel
// one with its first and third byte exchanged.
TEST_P(ReadBackWrittenTexture, holdsTheStorageUpsideDownAndFourChannelsSwizzled) {
    const WriteCase& c = GetParam();
    std::unique_ptr<Texture> texture = pictureTexture(c.format, c.components);
    ASSERT_NE(texture, nullptr);
    testsupport::TempFolder folder;
    std::string path;
    ASSERT_TRUE(writeTextureFile(folder, c.png, *texture, path));

    // The file's size becomes the new texture's picture size, so the margin of the first texture
    // is now part of the picture.
    std::unique_ptr<Texture> readBack(textureFromImage(path.c_str(), 0, 1));
    ASSERT_NE(readBack, nullptr);
    EXPECT_EQ(readBack->format, c.format);
    EXPECT_EQ(readBack->width, texture->storageWidth);
    EXPECT_EQ(readBack->height, texture->storageHeight);
    // The expected bytes are derived from the first texture's storage by repeating in memory what
    // loading does to the file: reverse the rows, then exchange bytes 0 and 2 of four-channel
    // pixels. Three-channel pixels keep their order.
    std::vector<unsigned char> expected = storedBytes(*texture);
    flip(expected.data(), texture->storageWidth, texture->storageHeight, c.components);
    if (c.components == 4)
        swizzleRGB(expected.data(), texture->storageWidth, texture->storageHeight, 4);
    const std::vector<unsigned char> actual = storedBytes(*readBack);
    // The second texture may hold extra rows at the end, so only the front part is compared. This
    // relies on both storages having equally long rows; wider rows would shift everything after
    // the first.
    ASSERT_GE(actual.size(), expected.size());
    EXPECT_EQ(std::vector<unsigned char>(actual.begin(), actual.begin() + expected.size()), expected)
        << "channels changed or rows moved on the way through the file";
}

INSTANTIATE_TEST_SUITE_P(
    ImageFiles, ReadBackWrittenTexture,
    testing::Values(WriteCase{"tgaBgra", false, Texture::FORMAT_A8R8G8B8, 4, Origin::start},
                    WriteCase{"pngRgb", true, Texture::FORMAT_R8G8B8, 3, Origin::start},
                    WriteCase{"pngGrey", true, Texture::FORMAT_L8, 1, Origin::start}),
    testsupport::CaseName());

// The first three spoil the texture itself; the last four keep it valid and choose a first pixel
// just outside its storage.
enum class Refusal {
    unsupportedFormat,
    formatDisagreesWithPixelSize,
    emptyTexture,
    left,
    below,
    right,
    above,
};

struct RefusedCase {
    const char* name;
    bool png;
    Refusal refusal;
};

class WriteTextureRefused : public testing::TestWithParam<RefusedCase> {};

// A texture on unit 1 shows whether the written texture was locked: lock frees every unit.
TEST_P(WriteTextureRefused, answersFalseWithoutLockingOrWriting) {
    const RefusedCase& c = GetParam();
    std::unique_ptr<Texture> texture =
        c.refusal == Refusal::unsupportedFormat ? pictureTexture(Texture::FORMAT_A8B8G8R8, 4)
                                                : pictureTexture(Texture::FORMAT_A8R8G8B8, 4);
    ASSERT_NE(texture, nullptr);
    const int width = texture->storageWidth, height = texture->storageHeight;
    int x = 0, y = 0;
    std::string message;
    switch (c.refusal) {
    case Refusal::unsupportedFormat: message = "Unsupported texture format!\n"; break;
    case Refusal::formatDisagreesWithPixelSize:
        texture->bytesPerPixel = 3;  // a lock buffer too small for four bytes a pixel
        message = "Unsupported texture format!\n";
        break;
    case Refusal::emptyTexture:
        texture->release();
        message = "writeTexture: empty texture!\n";
        break;
    default:
        // The nearest positions outside are used: with an 8x4 storage, right is (8, 0), above is
        // (0, 4), left is (-1, 0) and below is (0, -1). The message has to name the position and
        // the storage size.
        x = c.refusal == Refusal::left ? -1 : c.refusal == Refusal::right ? width : 0;
        y = c.refusal == Refusal::below ? -1 : c.refusal == Refusal::above ? height : 0;
        message = "writeTexture: first pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                  ") outside the " + std::to_string(width) + "x" + std::to_string(height) + " storage!\n";
    }
    // Created and bound after the texture under test is prepared, so that between here and the
    // check only the write could free unit 1.
    std::unique_ptr<Texture> onUnitOne = pictureTexture(Texture::FORMAT_R8G8B8, 3);
    ASSERT_NE(onUnitOne, nullptr);
    onUnitOne->bind(1);
    testsupport::TempFolder folder;
    std::string path;

    testsupport::clearDebugMessages();
    EXPECT_FALSE(writeTextureFile(folder, c.png, *texture, path, x, y));
    EXPECT_EQ(testsupport::debugMessages(), std::vector<std::string>{message});
    EXPECT_FALSE(std::filesystem::exists(path)) << "a refused write left a file";
    EXPECT_EQ(Texture::currentSamplers[1], onUnitOne.get()) << "the refused texture was locked anyway";
    // Leaves unit 1 free for the tests that follow.
    onUnitOne->unbind();
}

// The four positions outside the storage are PNG cases only, since writeTextureFile does not pass
// a position on for a TGA.
INSTANTIATE_TEST_SUITE_P(
    ImageFiles, WriteTextureRefused,
    testing::Values(RefusedCase{"tgaUnsupportedFormat", false, Refusal::unsupportedFormat},
                    RefusedCase{"pngUnsupportedFormat", true, Refusal::unsupportedFormat},
                    RefusedCase{"tgaFormatDisagreesWithPixelSize", false, Refusal::formatDisagreesWithPixelSize},
                    RefusedCase{"tgaEmptyTexture", false, Refusal::emptyTexture},
                    RefusedCase{"pngLeftOfTheStorage", true, Refusal::left},
                    RefusedCase{"pngBelowTheStorage", true, Refusal::below},
                    RefusedCase{"pngRightOfTheStorage", true, Refusal::right},
                    RefusedCase{"pngAboveTheStorage", true, Refusal::above}),
    testsupport::CaseName());

// The counterpart of WriteTextureRefused: it shows that a write that goes through does free unit
// 1, without which finding the unit still occupied after a refusal would prove nothing about
// locking.
TEST(ImageFilesGL, aWriteLocksTheTextureAndSoFreesEveryTextureUnit) {
    std::unique_ptr<Texture> texture = pictureTexture(Texture::FORMAT_A8R8G8B8, 4);
    std::unique_ptr<Texture> onUnitOne = pictureTexture(Texture::FORMAT_R8G8B8, 3);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(onUnitOne, nullptr);
    onUnitOne->bind(1);
    testsupport::TempFolder folder;
    ASSERT_TRUE(writeTextureToTga(folder.file("texture.tga").c_str(), *texture));
    EXPECT_EQ(Texture::currentSamplers[1], nullptr);
    EXPECT_EQ(Texture::currentSamplers[0], nullptr) << "the written texture stayed bound";
}

}  // namespace
