// A caller (a host streaming video) may have pixel buffers bound when it calls the library:
// every upload and read-back of a texture must still move client memory, leave the caller's
// buffers as they were and hand their bindings back. One row per transfer path.
#include "gfx/Texture.h"
#include "support/GLCanvas.h"
#include "support/GLCallCounter.h"
#include "CaseName.h"
#include "TexturePictures.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

using namespace RAVav;
using namespace texturetest;

namespace {

// A picture of 8 x 8 pixels with four bytes each takes 256 bytes.
constexpr int side = 8;
// At 65536 bytes there is ample room for the 256-byte picture, so a transfer that strays to a
// small offset in a bound buffer fits and shows up as changed bytes.
constexpr GLsizeiptr bufferBytes = 1 << 16;
constexpr unsigned char bufferByte = 0xA5;

// An opaque picture whose bytes differ from their neighbours, in the byte order of
// FORMAT_A8R8G8B8.
std::vector<unsigned char> picture() {
    std::vector<unsigned char> bgra = pattern(side, side, 4);
    // Alpha is the last byte of each pixel in this order, at index 3, 7, 11 and so on.
    for (size_t i = 3; i < bgra.size(); i += 4) bgra[i] = 255;
    return bgra;
}

// The test calls prepare, binds the caller's buffers and then calls transfer, so only the transfer
// runs under them. The name also becomes the name of the test instance.
struct TransferRow {
    const char* name;
    // Runs before the caller's buffers are bound.
    std::function<bool(Texture&)> prepare;
    // The transfer under the caller's buffers: the pixels it read back, or nothing when the
    // texture's level 0 holds its result.
    std::function<std::vector<unsigned char>(Texture&)> transfer;
};

// GoogleTest prints the parameter with this operator when a row fails.
std::ostream& operator<<(std::ostream& out, const TransferRow& row) {
    return out << row.name;
}

// For rows whose transfer creates the texture itself; true lets the test go on.
bool nothing(Texture&) {
    return true;
}

bool emptyTexture(Texture& texture) {
    return texture.create(side, side, Texture::FORMAT_A8R8G8B8, 1);
}

bool pictureTexture(Texture& texture) {
    return texture.create(picture().data(), side, side, Texture::FORMAT_A8R8G8B8, 1);
}

// The empty result makes the test compare the texture's stored level 0 instead of read-back
// pixels.
std::vector<unsigned char> created(Texture& texture, int mipmapMode) {
    EXPECT_TRUE(texture.create(picture().data(), side, side, Texture::FORMAT_A8R8G8B8, mipmapMode));
    return {};
}

const TransferRow rows[] = {
    {"CreateOneLevel", nothing, [](Texture& t) { return created(t, 1); }},
    {"CreateWithMipmaps", nothing, [](Texture& t) { return created(t, 0); }},
    {"CreateWithGLUMipmaps", nothing, [](Texture& t) { return created(t, 4); }},
    {"Update", emptyTexture,
     [](Texture& t) {
         EXPECT_TRUE(t.update(picture().data(), 0, 0));
         return std::vector<unsigned char>();
     }},
    {"WriteLock", emptyTexture,
     [](Texture& t) {
         unsigned char* buffer = t.lock(Texture::LOCK_WRITE, 0);
         const std::vector<unsigned char> pixels = picture();
         std::memcpy(buffer, pixels.data(), pixels.size());
         // unlock belongs to the transfer, so it has to run while the caller's buffers are still
         // bound.
         t.unlock();
         return std::vector<unsigned char>();
     }},
    {"ReadLock", pictureTexture,
     [](Texture& t) {
         const unsigned char* buffer = t.lock(Texture::LOCK_READ, 0);
         // The 256 bytes are copied out before unlock, and the locked pointer is not used after
         // it.
         std::vector<unsigned char> locked(buffer, buffer + size_t(side) * side * 4);
         t.unlock();
         return locked;
     }},
    {"ReadPixels", pictureTexture,
     [](Texture& t) {
         std::vector<unsigned char> destination(size_t(side) * side * 4);
         // White leaves texture colours unchanged wherever they are multiplied by the current
         // colour.
         glColor4f(1, 1, 1, 1);
         EXPECT_TRUE(t.readPixels(destination.data(), side, side, Texture::FORMAT_A8R8G8B8));
         return destination;
     }},
};

class PixelBufferBindingsGLTest : public testing::TestWithParam<TransferRow> {
protected:
    void SetUp() override {
        // The names have to exist before callerBuffers is called, because it returns copies of
        // them.
        for (GLuint* buffer : {&packBuffer, &unpackBuffer}) glGenBuffers(1, buffer);
        const std::vector<unsigned char> bytes(bufferBytes, bufferByte);
        for (auto [target, buffer] : callerBuffers()) {
            glBindBuffer(target, buffer);
            glBufferData(target, bufferBytes, bytes.data(), GL_STREAM_DRAW);
            // No buffer stays bound here, so the row's prepare step runs without them.
            glBindBuffer(target, 0);
        }
    }
    void TearDown() override {
        for (GLuint* buffer : {&packBuffer, &unpackBuffer}) glDeleteBuffers(1, buffer);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the test left a GL error behind";
        // The test's texture is a local of the test body and is already destroyed when the count
        // is compared.
        EXPECT_EQ(Texture::textureCount, 0) << "textures are still registered";
    }

    std::vector<std::pair<GLenum, GLuint>> callerBuffers() const {
        return {{GL_PIXEL_PACK_BUFFER, packBuffer}, {GL_PIXEL_UNPACK_BUFFER, unpackBuffer}};
    }
    void bindCallerBuffers() const {
        for (auto [target, buffer] : callerBuffers()) glBindBuffer(target, buffer);
    }
    // The caller's buffers still hold what it put there; leaves no buffer bound.
    void expectCallerBuffersUntouched() const {
        for (auto [target, buffer] : callerBuffers()) {
            std::vector<unsigned char> bytes(bufferBytes);
            glBindBuffer(target, buffer);
            // This reads through the buffer's own target into client memory and does not depend on
            // the pack binding.
            glGetBufferSubData(target, 0, bufferBytes, bytes.data());
            glBindBuffer(target, 0);
            EXPECT_EQ(std::vector<unsigned char>(bufferBytes, bufferByte), bytes)
                << "the caller's " << (target == GL_PIXEL_PACK_BUFFER ? "pack" : "unpack")
                << " buffer was written";
        }
    }

    testsupport::GLObjectLeakCheck leakCheck;
    GLuint packBuffer = 0;
    GLuint unpackBuffer = 0;
};

TEST_P(PixelBufferBindingsGLTest, MovesClientMemoryAndHandsTheCallersBuffersBack) {
    const TransferRow& row = GetParam();
    testsupport::GLCanvas canvas(side, side);
    // Declared after the canvas, so the texture is destroyed first.
    Texture texture;
    ASSERT_TRUE(row.prepare(texture));
    bindCallerBuffers();

    const std::vector<unsigned char> readBack = row.transfer(texture);
    // Taken right after the transfer, so an error can be put down to it and not to the checks that
    // follow.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "GL refused the transfer";
    EXPECT_EQ(glInteger(GL_PIXEL_PACK_BUFFER_BINDING), GLint(packBuffer))
        << "the pack buffer binding was lost";
    EXPECT_EQ(glInteger(GL_PIXEL_UNPACK_BUFFER_BINDING), GLint(unpackBuffer))
        << "the unpack buffer binding was lost";
    // Has to come after the binding checks, because it unbinds both buffers, and before
    // storedLevel0, so that the texture is read with no pack buffer in the way.
    expectCallerBuffersUntouched();

    // An empty read-back marks an upload row, whose result is in level 0; a row that reads back is
    // judged by the bytes it returned.
    const std::vector<unsigned char> result = readBack.empty() ? storedLevel0(texture) : readBack;
    EXPECT_EQ(result, picture()) << "the pixels did not come from or go to client memory";
}

INSTANTIATE_TEST_SUITE_P(Transfers, PixelBufferBindingsGLTest, testing::ValuesIn(rows),
                         caseName<TransferRow>);

}  // namespace
