/*
 * Creates textures in a live GL context and compares what GL holds, or what a canvas shows, with
 * the picture that was uploaded. Every fixture derives from TextureGLTest, whose TearDown demands
 * that no GL error, registered texture or sampler table is left. The tests share the static state
 * of Texture (textureCount, currentSamplers, maxTextureUnits and defaultFilter), so one that
 * registers a texture without a GL name has to balance the count with deinitTexturing. The suite
 * can run with or without some GL extensions, and npot() selects the expected storage sizes.
 */
#include "gfx/GLHelpers.h"
#include "gfx/GLState.h"
#include "gfx/Texture.h"
#include "gfx/TextureFormats.h"
#include "support/GLCallCounter.h"
#include "support/GLCanvas.h"
#include "TexturePictures.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace RAVav;
using namespace texturetest;
using testsupport::GLCanvas;

namespace {

class TextureGLTest : public testing::Test {
protected:
    // Runs after the test body has returned, so textures local to the body are already destroyed
    // and must have unregistered. Textures that are fixture members still exist here and have to
    // be released first.
    void TearDown() override {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the test left a GL error behind";
        EXPECT_EQ(Texture::textureCount, 0) << "textures are still registered";
        EXPECT_EQ(Texture::currentSamplers, nullptr) << "the sampler table outlived the last texture";
    }
    // As a base class member it is built before the textures of a derived fixture and destroyed
    // after them, so their GL names are gone by the time it ends.
    testsupport::GLObjectLeakCheck leakCheck;
};

// --- storage, padding and maxCoords ---

TEST_F(TextureGLTest, RunsInTheExtensionConfigurationItWasStartedIn) {
    // Only the presence of the variable counts; setting it to 0 still means hidden.
    const bool hidden = std::getenv("FROSTMIRTH_HIDE_GL_EXTENSIONS") != nullptr;
    EXPECT_EQ(npot(), !hidden) << "non-power-of-two support does not match the configuration";
    EXPECT_EQ(qvGLExtension("GL_SGIS_generate_mipmap"), !hidden);
}

struct PaddingCase {
    const char* name;
    int width, height;
    int potWidth, potHeight;  // storage without non-power-of-two textures
};

class TexturePaddingGLTest : public TextureGLTest, public testing::WithParamInterface<PaddingCase> {};

TEST_P(TexturePaddingGLTest, KeepsThePictureInTheFirstRowsAndColumnsWithAZeroMargin) {
    const PaddingCase& c = GetParam();
    const std::vector<unsigned char> picture = pattern(c.width, c.height, 4);
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), c.width, c.height, Texture::FORMAT_A8R8G8B8, 0));
    // Full HD shows the difference: 1920x1080 is stored as is with non-power-of-two support,
    // otherwise as 2048x2048.
    const int storageW = npot() ? c.width : c.potWidth, storageH = npot() ? c.height : c.potHeight;
    ASSERT_EQ(texture.storageWidth, storageW);
    ASSERT_EQ(texture.storageHeight, storageH);
    EXPECT_EQ(levelParameter(texture, 0, GL_TEXTURE_WIDTH), storageW) << "GL storage differs from storageWidth";
    EXPECT_FLOAT_EQ(texture.maxCoords[0], float(c.width) / float(storageW));
    EXPECT_FLOAT_EQ(texture.maxCoords[1], float(c.height) / float(storageH));

    const std::vector<unsigned char> stored = storedLevel0(texture);
    // The two strides differ when the storage is padded. For the 5x3 picture they are 32 and 20
    // bytes, which leaves a 12-byte margin in each picture row and one whole margin row below.
    const size_t storageRow = size_t(storageW) * 4, row = size_t(c.width) * 4;
    EXPECT_EQ(differingImageBytes(stored, storageRow, picture, row), 0u) << "the picture is not where it belongs";
    EXPECT_EQ(nonZeroMargin(stored, storageRow, row, c.height), 0u) << "the margin of the storage is not zero";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TexturePaddingGLTest,
                         testing::Values(PaddingCase{"full_hd", 1920, 1080, 2048, 2048},
                                         PaddingCase{"sprite_strip_512x64", 512, 64, 512, 64},
                                         PaddingCase{"odd_5x3", 5, 3, 8, 4}, PaddingCase{"one_pixel", 1, 1, 1, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextureGLTest, FullHDPictureInPaddedStorageHasTheDocumentedMaxCoords) {
    Texture texture;
    ASSERT_TRUE(texture.create(1920, 1080, Texture::FORMAT_A8R8G8B8, 0));
    if (npot()) {
        EXPECT_FLOAT_EQ(texture.maxCoords[0], 1.0f);
        EXPECT_FLOAT_EQ(texture.maxCoords[1], 1.0f);
    } else {
        // 1920 / 2048 = 0.9375 and 1080 / 2048 = 0.52734375, so a quad that stops at these
        // coordinates leaves out the zero margin.
        EXPECT_FLOAT_EQ(texture.maxCoords[0], 0.9375f);
        EXPECT_FLOAT_EQ(texture.maxCoords[1], 0.52734375f);
    }
    const std::vector<unsigned char> stored = storedLevel0(texture);
    // Counting over the whole storage rather than the picture proves that the padding is zeroed
    // too.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), 0), ptrdiff_t(texture.storageWidth) * texture.storageHeight * 4)
        << "a zero-filled texture has non-zero bytes";
}

// BGRA bytes of the picture as the RGBA bytes the canvas reads back.
std::vector<unsigned char> asRGBA(const std::vector<unsigned char>& bgra) {
    std::vector<unsigned char> rgba(bgra);
    for (size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
    return rgba;
}

TEST_F(TextureGLTest, FullHDQuadShowsExactlyThePicture) {
    std::vector<unsigned char> picture = pattern(1920, 1080, 4);
    // The comparison below includes the alpha byte, so the picture is made opaque first.
    for (size_t i = 3; i < picture.size(); i += 4) picture[i] = 255;
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 1920, 1080, Texture::FORMAT_A8R8G8B8, 1));
    {
        // The canvas has the size of the picture, so one texel falls on one pixel and an exact
        // comparison is possible. The inner scope ends the canvas before the texture.
        GLCanvas canvas(1920, 1080);
        glColor4f(1, 1, 1, 1);
        setIdentityTransform();
        // With identity matrices y points up, and the flip puts picture row 0 at the bottom. That
        // is the order in which readAll delivers its rows, so no reordering is needed before
        // comparing.
        texture.draw(-1, -1, 2, 2, true);
        const std::vector<unsigned char> shown = canvas.readAll();
        const std::vector<unsigned char> expected = asRGBA(picture);
        // Mismatches are counted and reported once; an expectation for each of the 8,294,400 bytes
        // could flood the log.
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != expected[i];
        EXPECT_EQ(differing, 0u) << "the drawn quad does not show the picture exactly (maxCoords "
                                 << texture.maxCoords[0] << ", " << texture.maxCoords[1] << ")";
    }
}

// --- drawing orientation ---

enum class Op { Draw, DrawCorners, DrawPart, StaticQuad };

struct OrientationCase {
    const char* name;
    bool ortho;  // setOrtho(canvas size) with y down, else identity matrices (y up)
    Op op;
    bool flip;   // the flip argument, or the texture's `flipped` field for StaticQuad
    float s0, s1, t0, t1;  // image region handed to the corner and part forms
    int firstColumn, columns, firstRow, rows;  // the picture block the canvas shows
    // False means the top of the canvas shows the last row of the block, firstRow + rows - 1.
    bool topShowsFirstRow;
};

class TextureOrientationGLTest : public TextureGLTest, public testing::WithParamInterface<OrientationCase> {};

// The 5x3 picture is padded to 8x4 where non-power-of-two textures are missing, so every form
// must scale by maxCoords to show whole texels.
TEST_P(TextureOrientationGLTest, ShowsThePictureBlockTheRightWayUp) {
    const OrientationCase& c = GetParam();
    std::vector<unsigned char> picture = pattern(5, 3, 4);
    for (size_t i = 3; i < picture.size(); i += 4) picture[i] = 255;
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 5, 3, Texture::FORMAT_A8R8G8B8, 1));
    // One canvas pixel for each picture texel in the block, so a coordinate that is off by a texel
    // shows up as a wrong colour.
    GLCanvas canvas(c.columns, c.rows);
    // Under the default GL_MODULATE environment the texel is multiplied by the current colour, and
    // white leaves it unchanged.
    glColor4f(1, 1, 1, 1);
    const float w = float(c.columns), h = float(c.rows);
    if (c.ortho) setOrtho(w, h);
    else setIdentityTransform();
    // Both quads fill the canvas: from 0 to its size in the ortho case, from -1 to 1 (a size of 2)
    // with identity matrices.
    const float x = c.ortho ? 0 : -1, y = c.ortho ? 0 : -1, qw = c.ortho ? w : 2, qh = c.ortho ? h : 2;
    switch (c.op) {
    case Op::Draw:
        texture.draw(x, y, qw, qh, c.flip);
        break;
    case Op::DrawCorners:
        // This form takes two opposite corners for both the quad and the image region, whereas
        // drawPart takes an origin and a size. That is why the next case passes s1 - s0 and t1 -
        // t0.
        texture.draw(x, y, x + qw, y + qh, c.s0, c.t0, c.s1, c.t1, c.flip);
        break;
    case Op::DrawPart:
        texture.drawPart(x, y, qw, qh, c.s0, c.t0, c.s1 - c.s0, c.t1 - c.t0, c.flip);
        break;
    case Op::StaticQuad:
        texture.flipped = c.flip;
        // The static form uses whatever is bound and reads its orientation from the field, so the
        // texture has to be bound before the call and unbound after it.
        texture.bind(0);
        Texture::drawQuad(&texture, x, y, qw, qh);
        texture.unbind();
        break;
    }
    for (int row = 0; row < c.rows; ++row) {
        // For three rows with topShowsFirstRow false, screen rows 0, 1, 2 show picture rows 2, 1,
        // 0.
        const int pictureRow = c.topShowsFirstRow ? c.firstRow + row : c.firstRow + c.rows - 1 - row;
        for (int column = 0; column < c.columns; ++column) {
            const auto shown = canvas.pixelFromTop(column, row);
            const int px = c.firstColumn + column;
            // The picture is BGRA and the canvas RGBA, so red is compared with byte 2 and blue
            // with byte 0.
            EXPECT_TRUE(shown[0] == patternByte(px, pictureRow, 2) && shown[1] == patternByte(px, pictureRow, 1) &&
                        shown[2] == patternByte(px, pictureRow, 0))
                << "screen pixel (" << column << ", " << row << ") from the top does not show picture pixel ("
                << px << ", " << pictureRow << ")";
        }
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "texturing stays enabled on unit 0";
}

// Without flip, draw shows the first row on top with identity matrices and at the bottom in ortho,
// where y points down; the flip reverses both. The static quad turns out the opposite of draw for
// the same flag. In the right-column cases s starts at 0.4, and 0.4 * 5 = 2, so columns 2 to 4 are
// visible. In the mirrored corner case t from 0 to 1/3 becomes the range 2/3 to 1, which is
// picture row 2.
INSTANTIATE_TEST_SUITE_P(
    Forms, TextureOrientationGLTest,
    testing::Values(
        OrientationCase{"identity_draw", false, Op::Draw, false, 0, 1, 0, 1, 0, 5, 0, 3, true},
        OrientationCase{"identity_draw_flip", false, Op::Draw, true, 0, 1, 0, 1, 0, 5, 0, 3, false},
        OrientationCase{"ortho_draw", true, Op::Draw, false, 0, 1, 0, 1, 0, 5, 0, 3, false},
        OrientationCase{"ortho_draw_flip", true, Op::Draw, true, 0, 1, 0, 1, 0, 5, 0, 3, true},
        OrientationCase{"identity_corners", false, Op::DrawCorners, false, 0, 1, 0, 1, 0, 5, 0, 3, true},
        OrientationCase{"identity_corners_flip", false, Op::DrawCorners, true, 0, 1, 0, 1, 0, 5, 0, 3, false},
        OrientationCase{"ortho_corners", true, Op::DrawCorners, false, 0, 1, 0, 1, 0, 5, 0, 3, false},
        OrientationCase{"identity_part", false, Op::DrawPart, false, 0, 1, 0, 1, 0, 5, 0, 3, true},
        OrientationCase{"ortho_part_flip", true, Op::DrawPart, true, 0, 1, 0, 1, 0, 5, 0, 3, true},
        OrientationCase{"ortho_static_quad", true, Op::StaticQuad, false, 0, 1, 0, 1, 0, 5, 0, 3, true},
        OrientationCase{"ortho_static_quad_flipped", true, Op::StaticQuad, true, 0, 1, 0, 1, 0, 5, 0, 3, false},
        OrientationCase{"identity_static_quad", false, Op::StaticQuad, false, 0, 1, 0, 1, 0, 5, 0, 3, false},
        OrientationCase{"ortho_part_right_columns", true, Op::DrawPart, true, 0.4f, 1, 0, 1, 2, 3, 0, 3, true},
        OrientationCase{"ortho_corners_right_columns", true, Op::DrawCorners, true, 0.4f, 1, 0, 1, 2, 3, 0, 3, true},
        // The part form keeps its region and only exchanges its v edges; the corner form
        // without flip mirrors the region itself.
        OrientationCase{"ortho_part_first_row", true, Op::DrawPart, false, 0, 1, 0, 1.0f / 3, 0, 5, 0, 1, true},
        OrientationCase{"ortho_corners_first_row_mirrored", true, Op::DrawCorners, false, 0, 1, 0, 1.0f / 3, 0, 5,
                        2, 1, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TextureGLTest, StaticQuadAfterAMemberDrawIsUntexturedWhite) {
    // Texture and current colour are both black, so white can appear only if the static quad
    // ignores the one and replaces the other.
    const std::vector<unsigned char> black(16 * 4, 0);
    Texture texture;
    ASSERT_TRUE(texture.create(black.data(), 4, 4, Texture::FORMAT_A8R8G8B8, 1));
    GLCanvas canvas(4, 4);
    setOrtho(4, 4);
    glColor4f(0, 0, 0, 1);
    // The member draw leaves unit 0 without texturing, which is the state the static quad then
    // meets.
    texture.draw(0, 0, 4, 4, false);
    Texture::drawQuad(&texture, 0, 0, 4, 4);
    EXPECT_EQ(canvas.pixelFromTop(1, 1), (testsupport::RGBA{255, 255, 255, 255}))
        << "the static quad drew with the texture or without opaque white";
    GLfloat color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 1.0f) << "the current colour does not stay white";
}

// --- formats ---

struct FormatCase {
    Texture::FORMAT format;
    const char* name;
    // Whether creation in this format sets pixelFunc; formats without a writer leave it null.
    bool hasWriter;
};

class TextureFormatGLTest : public TextureGLTest, public testing::WithParamInterface<FormatCase> {};

// Client bytes of an 8x4 picture GL can hold exactly in the format: unsigned shorts 0 or 0xFFFF
// for the half-float formats, small binary fractions for the float formats, pattern bytes else.
std::vector<unsigned char> exactPicture(Texture::FORMAT format, int pixels) {
    const GLFormatDesc& desc = glFormatDescs[format];
    // The pixels are laid out as one long row. That equals the tightly packed 8x4 picture, which
    // has no gaps between rows.
    std::vector<unsigned char> bytes = pattern(pixels, 1, desc.bytesPerPixel);
    if (desc.glType == GL_UNSIGNED_SHORT) {
        // The low bit of the first byte decides the whole short. 0 and 0xFFFF stand for 0.0 and
        // 1.0, which a half float holds without rounding; most values between would not read back
        // unchanged.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) bytes[i] = bytes[i + 1] = (bytes[i] & 1) ? 0xFF : 0;
    } else if (desc.glType == GL_FLOAT) {
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            // Dividing a byte by 64 only shifts the binary exponent, so the result is exact: 255
            // gives 3.984375.
            const float value = float(bytes[i]) / 64.0f;
            std::memcpy(&bytes[i], &value, 4);
        }
    }
    return bytes;
}

TEST_P(TextureFormatGLTest, StoresWhatIsUploadedInTheFormatOfItsRow) {
    const FormatCase& c = GetParam();
    const GLFormatDesc& desc = glFormatDescs[c.format];
    const std::vector<unsigned char> picture = exactPicture(c.format, 8 * 4);
    Texture texture;
    // 8 and 4 are powers of two, so the storage has no margin in either configuration and the
    // level read back can be compared as a whole.
    ASSERT_TRUE(texture.create(picture.data(), 8, 4, c.format, 1));
    EXPECT_EQ(texture.format, c.format);
    EXPECT_EQ(texture.internalFormat, desc.internalFormat);
    EXPECT_EQ(texture.bytesPerPixel, desc.bytesPerPixel);
    EXPECT_EQ(texture.pixelFunc != nullptr, c.hasWriter) << "pixel writer of " << c.name;
    EXPECT_FALSE(texture.isCompressed());
    EXPECT_EQ(storedLevel0(texture), picture) << c.name << " does not read back what was uploaded";
}

INSTANTIATE_TEST_SUITE_P(
    StorableHere, TextureFormatGLTest,
    testing::Values(FormatCase{Texture::FORMAT_R8G8B8, "R8G8B8", true},
                    FormatCase{Texture::FORMAT_A8R8G8B8, "A8R8G8B8", true},
                    FormatCase{Texture::FORMAT_A8B8G8R8, "A8B8G8R8", false}, FormatCase{Texture::FORMAT_L8, "L8", true},
                    FormatCase{Texture::FORMAT_L16F, "L16F", false},
                    FormatCase{Texture::FORMAT_A16L16F, "A16L16F", false},
                    FormatCase{Texture::FORMAT_A16B16G16R16F, "A16B16G16R16F", true},
                    FormatCase{Texture::FORMAT_R32F, "R32F", true}, FormatCase{Texture::FORMAT_A32L32F, "A32L32F", false},
                    FormatCase{Texture::FORMAT_A32B32G32R32F, "A32B32G32R32F", true}),
    [](const auto& info) { return info.param.name; });

struct CompressedCase {
    Texture::FORMAT format;
    const char* name;
    int blockBytes;
};

class TextureCompressedGLTest : public TextureGLTest, public testing::WithParamInterface<CompressedCase> {};

TEST_P(TextureCompressedGLTest, PadsBlocksToItsStorageAndSizesTheCompressedLevel) {
    const CompressedCase& c = GetParam();
    const int blocks = 25;  // a 100x100 picture
    // Each row of the pattern is one row of blocks: 25 * 16 = 400 bytes for DXT5 and 200 for the
    // 8-byte formats.
    const std::vector<unsigned char> picture = pattern(blocks * c.blockBytes, blocks, 1);
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 100, 100, c.format, 1));
    EXPECT_TRUE(texture.isCompressed());
    EXPECT_EQ(texture.pixelFunc, nullptr);
    // The storage is larger than the 100x100 picture in both configurations, so the padding blocks
    // are exercised either way.
    const int storage = npot() ? 112 : 128;
    EXPECT_EQ(texture.storageWidth, storage);
    EXPECT_EQ(texture.storageHeight, storage);
    // A block covers 16 pixels. DXT5 takes 112 * 112 * 16 / 16 = 12544 bytes, or 16384 at 128x128;
    // the 8-byte formats take half.
    EXPECT_EQ(texture.compressedSize, storage * storage * c.blockBytes / 16);
    const std::vector<unsigned char> stored = storedCompressed(texture);
    ASSERT_EQ(stored.size(), size_t(texture.compressedSize));
    // Strides are counted in blocks, not pixels. At 112 a DXT5 storage row has 28 blocks or 448
    // bytes, against 400 in the picture.
    const size_t storageRow = size_t(storage / 4) * c.blockBytes, row = size_t(blocks) * c.blockBytes;
    EXPECT_EQ(differingImageBytes(stored, storageRow, picture, row), 0u) << "the blocks are not where they belong";
    EXPECT_EQ(nonZeroMargin(stored, storageRow, row, blocks), 0u) << "the padding blocks are not zero";

    // Mode 3 sends uncompressed pictures to GLU, which works on plain pixels. Compressed data has
    // to bypass it, and level 0 must come out the same as in mode 1.
    testsupport::resetGLCalls();
    Texture viaGLU;
    ASSERT_TRUE(viaGLU.create(picture.data(), 100, 100, c.format, 3));
    EXPECT_EQ(testsupport::glCalls("gluBuild2DMipmaps"), 0) << "GLU was handed compressed blocks";
    EXPECT_EQ(levelParameter(viaGLU, 0, GL_TEXTURE_COMPRESSED), GL_TRUE);
    EXPECT_EQ(storedCompressed(viaGLU), stored) << "the GLU path did not keep level 0";
}

INSTANTIATE_TEST_SUITE_P(S3TC, TextureCompressedGLTest,
                         testing::Values(CompressedCase{Texture::FORMAT_DXT1, "DXT1", 8},
                                         CompressedCase{Texture::FORMAT_DXT1A, "DXT1A", 8},
                                         CompressedCase{Texture::FORMAT_DXT5, "DXT5", 16}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextureGLTest, ZeroFilledCompressedTexturesOfAnySizeAreMade) {
    // Sides 1 and 2 are smaller than a 4x4 block, and 5 is just over one.
    for (int side : {1, 2, 5, 100}) {
        Texture texture;
        ASSERT_TRUE(texture.create(side, side, Texture::FORMAT_DXT5, 1)) << side;
        const std::vector<unsigned char> stored = storedCompressed(texture);
        EXPECT_EQ(std::count(stored.begin(), stored.end(), 0), ptrdiff_t(stored.size())) << side;
    }
}

TEST_F(TextureGLTest, YCbCrRowExistsButThisGLRefusesItWithAnError) {
    const GLFormatDesc& row = glFormatDescs[Texture::FORMAT_YCBCR422];
    EXPECT_EQ(row.internalFormat, GLenum(GL_RGB));
    EXPECT_EQ(row.glFormat, GLenum(GL_YCBCR_422_APPLE));
    EXPECT_EQ(row.glType, GLenum(GL_UNSIGNED_SHORT_8_8_APPLE));
    const std::vector<unsigned char> picture(6 * 3 * 2, 0x80);
    Texture texture;
    // The return value does not reflect what GL made of the upload, so a caller has to ask for the
    // GL error separately.
    EXPECT_TRUE(texture.create(picture.data(), 6, 3, Texture::FORMAT_YCBCR422, 1))
        << "upload failures are GL errors, not failed creations";
    // The error has to be consumed here, or TearDown would report it as left behind.
    EXPECT_TRUE(qvGetGLError()) << "this GL was expected to refuse the APPLE YCbCr format";
}

TEST_F(TextureGLTest, TextureFormatIsTheFirstRowWithTheInternalFormat) {
    EXPECT_EQ(getTextureFormat(GL_RGBA8), Texture::FORMAT_A8R8G8B8);
    EXPECT_EQ(getTextureFormat(GL_RGBA), Texture::FORMAT_UNKNOWN);
    // The YCbCr row has GL_RGB as its internal format, so it is found by this lookup. GL_RGBA
    // without a size is in no row and yields FORMAT_UNKNOWN.
    EXPECT_EQ(getTextureFormat(GL_RGB), Texture::FORMAT_YCBCR422);
    EXPECT_EQ(getTextureFormat(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT), Texture::FORMAT_DXT5);
}

TEST_F(TextureGLTest, ExplicitGLFormatsSizeClientPixelsByFormatAndType) {
    const std::vector<unsigned char> luminance = pattern(5, 3, 1);
    Texture texture;
    // The caller gives no Texture format, so the pixel size can come only from the GL format and
    // type: one luminance byte makes a row of 5 bytes.
    ASSERT_TRUE(texture.createWithDataFormat(luminance.data(), 5, 3, GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1));
    EXPECT_EQ(texture.format, Texture::FORMAT_UNKNOWN);
    EXPECT_EQ(texture.pixelFunc, nullptr);
    EXPECT_EQ(texture.bytesPerPixel, 1) << "one-byte pixels read as more would overrun the caller's picture";
    const std::vector<unsigned char> stored = storedLevel0(texture);
    // At one byte a pixel the storage width is also the stride, 5 or 8 bytes depending on the
    // configuration.
    EXPECT_EQ(differingImageBytes(stored, size_t(texture.storageWidth), luminance, 5), 0u);

    Texture empty;
    testsupport::resetGLCalls();
    // A null picture means storage without content. Mode 3 would normally go to GLU, which reads
    // its input, so the level has to be allocated another way.
    ASSERT_TRUE(empty.createWithDataFormat(nullptr, 8, 8, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 3));
    EXPECT_EQ(testsupport::glCalls("gluBuild2DMipmaps"), 0) << "GLU would read from a null picture";
    EXPECT_EQ(levelParameter(empty, 0, GL_TEXTURE_WIDTH), 8);
    EXPECT_EQ(empty.bytesPerPixel, 4);
}

// --- mipmaps ---

struct MipmapCase {
    const char* name;
    // 0 asks for generated levels with GLU as the fallback, and 1 for level 0 alone. With 3 GLU
    // builds the chain, and the mode is itself the component count passed to it.
    int mode;
    int gluComponents;  // 0: GLU not called
    bool levels;
};

class TextureMipmapGLTest : public TextureGLTest, public testing::WithParamInterface<MipmapCase> {};

TEST_P(TextureMipmapGLTest, BuildsTheLevelsTheModeAsksFor) {
    // Taken by value because the expected GLU count depends on the configuration and is adjusted
    // below.
    MipmapCase c = GetParam();
    const bool generated = c.mode == 0 && qvGLExtension("GL_SGIS_generate_mipmap");
    // Without the extension mode 0 falls back to GLU with four components.
    if (c.mode == 0 && !generated) c.gluComponents = 4;
    // One uniform colour: averaging equal pixels gives the same colour at each level, so the
    // result does not depend on the filter used. The tolerance of 1 below allows for rounding.
    std::vector<unsigned char> picture(8 * 8 * 4);
    for (size_t i = 0; i < picture.size(); i += 4) {
        picture[i] = 40;
        picture[i + 1] = 80;
        picture[i + 2] = 120;
        picture[i + 3] = 255;
    }
    // The counters must be cleared before the creation under test, or calls from earlier ones
    // would be included.
    testsupport::resetGLCalls();
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 8, 8, Texture::FORMAT_A8R8G8B8, c.mode));
    EXPECT_EQ(testsupport::glCalls("glGenerateMipmapEXT"), generated ? 1 : 0) << testsupport::glCallSummary();
    EXPECT_EQ(testsupport::glCalls("gluBuild2DMipmaps"), c.gluComponents ? 1 : 0) << testsupport::glCallSummary();
    EXPECT_EQ(testsupport::lastGluBuildComponents(), c.gluComponents);
    // GLU uploads levels itself, so the number of glTexImage2D calls is checked only when it is
    // not involved.
    if (!c.gluComponents) {
        EXPECT_EQ(testsupport::glCalls("glTexImage2D"), 1) << "level 0 is uploaded once";
    }
    EXPECT_EQ(texture.mipmapMode, c.mode);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), GLint(texture.glId)) << "the new texture stays bound on unit 0";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Creation leaves the texture bound; it is unbound here once that has been checked.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!c.levels) {
        // GL reports width 0 for a level that was not defined.
        EXPECT_EQ(levelParameter(texture, 1, GL_TEXTURE_WIDTH), 0) << "a single-level texture has level 1";
        return;
    }
    // The widths run 8, 4, 2, 1, so level 3 is the last and level 2 has 2 * 2 * 4 = 16 bytes.
    ASSERT_EQ(levelParameter(texture, 3, GL_TEXTURE_WIDTH), 1) << "the mipmap chain is not complete";
    const std::vector<unsigned char> level2 = storedLevel(texture, 2, GL_BGRA, GL_UNSIGNED_BYTE, 4);
    ASSERT_EQ(level2.size(), 16u);
    EXPECT_NEAR(level2[0], 40, 1);
    EXPECT_NEAR(level2[1], 80, 1);
    EXPECT_NEAR(level2[2], 120, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextureMipmapGLTest,
                         testing::Values(MipmapCase{"generated_or_glu_rgba", 0, 0, true},
                                         MipmapCase{"single_level", 1, 0, false},
                                         MipmapCase{"glu_three_components", 3, 3, true}),
                         [](const auto& info) { return info.param.name; });

// --- description, wrappers and lifecycle ---

TEST_F(TextureGLTest, MaxCoordsFromTheDescription) {
    Texture texture;
    // The fields are filled by hand with no GL texture behind them; computeMaxCoords works from
    // them alone.
    texture.width = 1920;
    texture.height = 1080;
    texture.storageWidth = 1024;
    texture.storageHeight = 2048;
    texture.target = GL_TEXTURE_2D;
    texture.computeMaxCoords();
    // 1920 / 1024 would be 1.875, but computeMaxCoords limits it to 1. setGLData returns that same
    // quotient unlimited further down.
    EXPECT_FLOAT_EQ(texture.maxCoords[0], 1.0f) << "a hardware size smaller than the picture must cap at 1";
    EXPECT_FLOAT_EQ(texture.maxCoords[1], 0.52734375f);

    texture.setGLData(640, 480, 1024, 512, GL_TEXTURE_2D, 0, GL_RGBA8);
    EXPECT_FLOAT_EQ(texture.maxCoords[0], 0.625f);
    EXPECT_FLOAT_EQ(texture.maxCoords[1], 0.9375f);
    texture.setGLData(1920, 1080, 1024, 1024, GL_TEXTURE_2D, 0, GL_RGBA8);
    EXPECT_FLOAT_EQ(texture.maxCoords[0], 1.875f) << "setGLData does not clamp";

    texture.target = GL_TEXTURE_RECTANGLE_ARB;
    texture.computeMaxCoords();
    EXPECT_FLOAT_EQ(texture.maxCoords[0], 1920.0f) << "rectangle textures count texels";
    EXPECT_FLOAT_EQ(texture.maxCoords[1], 1080.0f);
    // A texture with name 0 neither deletes nor unregisters anything when destroyed, so the count
    // this test did not raise stays at 0.
    texture.glId = 0;
}

TEST_F(TextureGLTest, WrapperThatClearsItsNameLeavesTheHostTextureAlive) {
    const GLuint host = makePlainTexture(640, 480);
    {
        Texture wrapper;
        // Registers the wrapper, which creates the sampler table that the bind calls below need.
        wrapper.init();
        wrapper.glId = host;
        wrapper.target = GL_TEXTURE_2D;
        wrapper.width = 640;
        wrapper.height = 480;
        wrapper.storageWidth = 1024;
        wrapper.storageHeight = 512;
        wrapper.glFormat = GL_RGBA;
        wrapper.glType = GL_UNSIGNED_BYTE;
        wrapper.computeMaxCoords();
        EXPECT_FLOAT_EQ(wrapper.maxCoords[0], 0.625f);
        EXPECT_FLOAT_EQ(wrapper.maxCoords[1], 0.9375f);
        wrapper.bind(0);
        // The wrapper is now recorded on units 0 and 2, while its own samplerUnit holds just the
        // later one. Its destruction has to clear both records.
        wrapper.bind(2);
        // Gives up ownership: with name 0 the destructor does not delete the host's texture, but
        // it does not unregister either.
        wrapper.glId = 0;
    }
    EXPECT_TRUE(glIsTexture(host)) << "the wrapper deleted the host's texture";
    // The wrapper never unregistered and must not be left in the table.
    for (int unit = 0; unit < Texture::maxTextureUnits; ++unit)
        EXPECT_EQ(Texture::currentSamplers[unit], nullptr) << "unit " << unit << " still names the wrapper";
    // Has to come before deinitTexturing, which drops the last registration and with it the table.
    // That call stands in for the unregistering the destructor skipped.
    Texture::resetAllSamplers();
    Texture::deinitTexturing();
    // GL state on both units is cleared directly before the host name is deleted, so no later test
    // starts with texturing enabled.
    for (int unit : {0, 2}) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &host);
}

TEST_F(TextureGLTest, CreateFromGLOwnsTheName) {
    const GLuint name = makePlainTexture(64, 64);
    Texture texture;
    texture.createFromGL(48, 30, GL_TEXTURE_2D, name, GL_RGBA8);
    // The storage size is derived from the picture and the configuration, not asked from GL: the
    // texture is really 64x64, yet 48x30 is recorded as 48x30 or 64x32.
    EXPECT_EQ(texture.storageWidth, npot() ? 48 : 64);
    EXPECT_EQ(texture.storageHeight, npot() ? 30 : 32);
    EXPECT_EQ(texture.format, Texture::FORMAT_UNKNOWN);
    EXPECT_EQ(Texture::textureCount, 1);
    texture.release();
    EXPECT_FALSE(glIsTexture(name)) << "release did not delete the wrapped name";

    Texture rectangle;
    // Rectangle textures are addressed in texels, so maxCoords is the picture size and the storage
    // is not rounded up in either configuration.
    rectangle.createFromGL(48, 30, GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8);
    EXPECT_FLOAT_EQ(rectangle.maxCoords[0], 48.0f);
    EXPECT_EQ(rectangle.storageWidth, 48);
    Texture::deinitTexturing();  // an empty wrapper never unregisters
}

TEST_F(TextureGLTest, ResizeMakesAFreshZeroTextureWithTheSameFormatAndMode) {
    const std::vector<unsigned char> picture = pattern(6, 6, 3);
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 6, 6, Texture::FORMAT_R8G8B8, 3));
    // Resizing discards the picture and makes a new zero-filled texture; a caller that needs the
    // old pixels has to upload them again.
    ASSERT_TRUE(texture.resize(10, 4));
    EXPECT_EQ(texture.width, 10);
    EXPECT_EQ(texture.height, 4);
    EXPECT_EQ(texture.format, Texture::FORMAT_R8G8B8);
    EXPECT_EQ(texture.mipmapMode, 3);
    const std::vector<unsigned char> stored = storedLevel0(texture);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), 0), ptrdiff_t(stored.size())) << "old pixels survived";

    Texture empty;
    // A texture that was not created has no format to repeat, so there is nothing to resize. The
    // count of 1 below is the first texture alone.
    EXPECT_FALSE(empty.resize(10, 4));
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(Texture::textureCount, 1) << "a failed resize registered a texture";
}

TEST_F(TextureGLTest, ReleaseKeepsFlippedAndFormatAndDeletesTheName) {
    Texture texture;
    ASSERT_TRUE(texture.create(4, 4, Texture::FORMAT_L8, 1));
    const GLuint name = texture.glId;
    // Guards the leak check itself: if it did not record the names made by Texture, it would find
    // no leaks however many there were.
    const auto& made = testsupport::madeGLNames().textures;
    EXPECT_NE(std::find(made.begin(), made.end(), name), made.end()) << "the leak check does not see our names";
    texture.flipped = true;
    texture.release();
    EXPECT_FALSE(texture.isValid());
    EXPECT_FALSE(glIsTexture(name));
    // Release clears the GL name, sizes and coordinates, but orientation, format and pixel writer
    // survive it.
    EXPECT_TRUE(texture.flipped);
    EXPECT_EQ(texture.format, Texture::FORMAT_L8);
    EXPECT_NE(texture.pixelFunc, nullptr);
    EXPECT_EQ(texture.width + texture.storageWidth + texture.bytesPerPixel + int(texture.glFormat), 0);
    EXPECT_EQ(texture.maxCoords[0], 0.0f);
}

TEST_F(TextureGLTest, RefusedCreationsLeaveAnEmptyTexture) {
    Texture texture;
    // This form registers before it looks at the format. The refused texture has no name and will
    // not unregister when destroyed, so deinitTexturing has to follow. The zero-filled form checks
    // the format first and needs no such call.
    EXPECT_FALSE(texture.create(nullptr, 4, 4, Texture::FORMAT_UNKNOWN, 1));
    EXPECT_FALSE(texture.isValid());
    EXPECT_EQ(Texture::textureCount, 1) << "an unknown format still registers";
    Texture::deinitTexturing();
    EXPECT_FALSE(texture.create(4, 4, Texture::FORMAT_UNKNOWN, 1));
    EXPECT_EQ(Texture::textureCount, 0) << "the zero-filled form registers for an unknown format";
    // A zero side, a negative side, and a width of 1048576 that is beyond what GL accepts.
    for (const auto& [w, h] : {std::pair{0, 4}, std::pair{4, -5}, std::pair{1 << 20, 4}}) {
        EXPECT_FALSE(texture.create(w, h, Texture::FORMAT_A8R8G8B8, 1)) << w << "x" << h;
        EXPECT_FALSE(texture.isValid());
        EXPECT_EQ(texture.width, 0);
        Texture::deinitTexturing();
    }
    // No deinitTexturing follows, so TearDown also confirms that this refusal leaves no
    // registration.
    EXPECT_FALSE(texture.create(4, 4, static_cast<Texture::FORMAT>(14), 1)) << "a format past the table";
}

// --- filters, wrap and the sampler table ---

TEST_F(TextureGLTest, NewTexturesUseTheDefaultFilterAndClampAndTheSettersChangeThem) {
    Texture texture;
    // The static default is read at creation. Setting it back straight afterwards does not alter
    // this texture and keeps other tests on linear filtering.
    Texture::defaultFilter = Texture::FILTER_NEAREST;
    ASSERT_TRUE(texture.create(4, 4, Texture::FORMAT_A8R8G8B8, 1));
    Texture::defaultFilter = Texture::FILTER_LINEAR;
    texture.bind(0);
    // Queries whatever is bound on the active unit, so it depends on the bind(0) above.
    const auto parameter = [](GLenum name) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    };
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST) << "the minification filter is never a mipmap filter";
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP);
    texture.setMagFilter(Texture::FILTER_LINEAR);
    texture.setMinFilter(Texture::FILTER_LINEAR);
    texture.setWrap(Texture::WRAP_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    texture.setWrapT(Texture::WRAP_CLAMP_TO_EDGE);
    // 9 is not a WRAP value. The call is ignored, and S keeps the repeat mode from setWrap while T
    // has already changed.
    texture.setWrapS(static_cast<Texture::WRAP>(9));
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT) << "a wrap value past the table changed the texture";
    texture.unbind();
}

TEST_F(TextureGLTest, SamplerTableLivesFromTheFirstRegistrationToTheLast) {
    EXPECT_EQ(Texture::currentSamplers, nullptr);
    {
        Texture a, b;
        ASSERT_TRUE(a.create(2, 2, Texture::FORMAT_A8R8G8B8, 1));
        ASSERT_NE(Texture::currentSamplers, nullptr);
        // The limit is known only once the first registration has asked GL, so tests read it after
        // creating a texture.
        EXPECT_EQ(Texture::maxTextureUnits, glInteger(GL_MAX_TEXTURE_UNITS));
        ASSERT_TRUE(b.create(2, 2, Texture::FORMAT_A8R8G8B8, 1));
        EXPECT_EQ(Texture::textureCount, 2);
        // Explicit release unregisters at once, and the later destructor of a must not count a
        // second time. The table goes when b is destroyed at the end of the block.
        a.release();
        EXPECT_NE(Texture::currentSamplers, nullptr) << "the table went while b is registered";
    }
    EXPECT_EQ(Texture::currentSamplers, nullptr);
}

// Adds two registered 2x2 textures, so the sampler table exists throughout each test.
class TextureSamplerGLTest : public TextureGLTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(a.create(2, 2, Texture::FORMAT_A8R8G8B8, 1));
        ASSERT_TRUE(b.create(2, 2, Texture::FORMAT_A8R8G8B8, 1));
    }
    // a and b are members and outlive TearDown. They are released first, or the base class would
    // find two registered textures.
    void TearDown() override {
        a.release();
        b.release();
        TextureGLTest::TearDown();
    }
    // Packs two facts into one number. Name 5 gives 5 with texturing enabled and -6 without; -1
    // means that nothing is bound and texturing is off. The call leaves unit 0 active, so a test
    // interested in the active unit has to read it beforehand.
    static GLint boundOn(int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        const GLint bound = glInteger(GL_TEXTURE_BINDING_2D);
        const bool enabled = glIsEnabled(GL_TEXTURE_2D);
        glActiveTexture(GL_TEXTURE0);
        return enabled ? bound : -bound - 1;  // negative: texturing disabled there
    }
    Texture a, b;
};

TEST_F(TextureSamplerGLTest, BindingAnotherTextureToAUnitReplacesTheRecordOnly) {
    a.bind(0);
    b.bind(0);
    EXPECT_EQ(Texture::currentSamplers[0], &b);
    EXPECT_EQ(a.samplerUnit, 0) << "the replaced texture's own unit is not changed";
    // unbind goes by the texture's own samplerUnit, which still says 0, and does not check who is
    // recorded there. Binding over another texture therefore leaves two textures that both claim
    // the unit, and either can free it.
    a.unbind();
    EXPECT_EQ(Texture::currentSamplers[0], nullptr) << "unbinding a frees its unit, b's binding included";
    EXPECT_EQ(b.samplerUnit, 0);
    EXPECT_EQ(boundOn(0), -1) << "unit 0 still has a texture or texturing enabled";
    b.unbind();
}

TEST_F(TextureSamplerGLTest, BindLeavesItsUnitActiveAndUnbindReturnsToUnitZero) {
    b.bind(3);
    // Read before boundOn, which switches back to unit 0.
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(boundOn(3), GLint(b.glId));
    b.unbind();
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(b.samplerUnit, -1);
    // With samplerUnit at -1 there is no unit to free, yet the call still changes the active unit.
    // Code that relies on another unit must select it again afterwards.
    glActiveTexture(GL_TEXTURE2);
    b.unbind();
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0) << "an unbound texture's unbind still activates unit 0";
}

TEST_F(TextureSamplerGLTest, ResetAllSamplersFreesEveryUnitAndLeavesTheFieldsStale) {
    a.bind(1);
    // The last valid unit, which a loop that stops one short would skip.
    b.bind(Texture::maxTextureUnits - 1);
    Texture::resetAllSamplers();
    for (int unit = 0; unit < Texture::maxTextureUnits; ++unit)
        EXPECT_EQ(Texture::currentSamplers[unit], nullptr) << "unit " << unit;
    for (int unit : {1, Texture::maxTextureUnits - 1})
        EXPECT_EQ(boundOn(unit), -1) << "unit " << unit << " still has a texture or texturing enabled";
    // Only the table and GL are cleared. Textures keep their old samplerUnit, so that field alone
    // does not prove that a texture is bound.
    EXPECT_EQ(a.samplerUnit, 1);
    EXPECT_EQ(b.samplerUnit, Texture::maxTextureUnits - 1);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

TEST_F(TextureSamplerGLTest, CreationFreesEveryUnit) {
    a.bind(2);
    Texture c;
    // Creation needs unit 0 for its upload and clears all units first, so bindings made earlier
    // have to be repeated after a texture is created.
    ASSERT_TRUE(c.create(2, 2, Texture::FORMAT_A8R8G8B8, 1));
    EXPECT_EQ(Texture::currentSamplers[2], nullptr);
    EXPECT_EQ(boundOn(2), -1);
    EXPECT_EQ(Texture::currentSamplers[0], nullptr) << "the new texture is bound to unit 0 but not recorded";
    // The table has no record of c on unit 0, so the binding is removed directly through GL.
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureSamplerGLTest, BindRefusesUnitsOutsideTheTable) {
    // Valid units run from 0 to maxTextureUnits - 1. A refused bind leaves both the texture's
    // field and the active unit as they were.
    for (int unit : {-1, Texture::maxTextureUnits, 1000}) {
        a.bind(unit);
        EXPECT_EQ(a.samplerUnit, -1) << "unit " << unit;
    }
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

TEST_F(TextureSamplerGLTest, ATextureBoundOnTwoUnitsIsForgottenOnBothWhenDestroyed) {
    {
        Texture c;
        ASSERT_TRUE(c.create(2, 2, Texture::FORMAT_A8R8G8B8, 1));
        c.bind(1);
        // samplerUnit now holds 4 and unit 1 is known only to the table. Destruction has to look
        // through the table, or a pointer to a dead object would stay on unit 1.
        c.bind(4);
    }
    EXPECT_EQ(Texture::currentSamplers[1], nullptr) << "a destroyed texture is still recorded on unit 1";
    Texture::resetAllSamplers();
    glActiveTexture(GL_TEXTURE1);
    // Deleting a bound texture resets the binding to 0 but leaves GL_TEXTURE_2D enabled, so unit 1
    // is switched off by hand.
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
}

// These overloads make GoogleTest name the failing case instead of dumping the bytes of its
// struct.
void PrintTo(const PaddingCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const CompressedCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const MipmapCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
