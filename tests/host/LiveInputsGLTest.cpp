// The inputs of play on real GL: a video played at its own rate on the wall clock, from its
// start again at its end, read back from the host texture the plug-in gets.
#include <gtest/gtest.h>

#include "ToolRun.h"
#include "ffglhost/HostProfile.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/PluginLibrary.h"
#include "gfx/GLEntryPoints.h"
#include "play/LiveInputs.h"

namespace hosttest {
namespace {

using ffglhost::Image;

// The texture's first pixel.
Image::Pixel firstPixel(const ffglhost::HostTexture& texture, int width, int height) {
    Image picture(width, height);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return picture.pixel(0, 0);
}

class LiveInputsGLTest : public ToolFolder {};

TEST_F(LiveInputsGLTest, videoPlaysAtItsRateAndFromTheStartAgainAtItsEnd) {
    // 0.4 s at 10 frames a second: red for 0.2 s, then blue.
    const ToolRun clip = runShell("ffmpeg -v error -f lavfi -i color=c=red:s=64x32:r=10:d=0.2 -f lavfi -i "
                                  "color=c=blue:s=64x32:r=10:d=0.2 -filter_complex '[0][1]concat=n=2' -pix_fmt yuv420p " +
                                  file("red-blue.mp4") + " 2>&1");
    ASSERT_EQ(clip.status, 0) << clip.output;
    ffglhost::PluginLibrary library;
    ASSERT_TRUE(library.load(TINT_TEST_PLUGIN)) << library.error();
    ffglhost::HostSession session(library, *ffglhost::hostProfile(2), 60.0, false);
    ASSERT_TRUE(session.open());
    ffglhost::LiveInputs inputs;
    ASSERT_TRUE(inputs.open({file("red-blue.mp4")}, 0, 0));
    ASSERT_EQ(inputs.width(), 64);
    ASSERT_TRUE(inputs.makeTextures(session));
    const struct {
        double seconds;
        bool red;
    } frames[] = {{0.05, true}, {0.25, false}, {0.45, true}, {0.65, false}, {0.9, true}};
    int frame = 0;
    for (const auto& expected : frames) {
        ASSERT_TRUE(inputs.advance(frame++, expected.seconds, 60.0));
        const Image::Pixel pixel = firstPixel(*inputs.textures()[0], 64, 32);
        EXPECT_EQ(pixel[0] > 200 && pixel[2] < 60, expected.red)
            << "at " << expected.seconds << " s the input is " << int(pixel[0]) << " " << int(pixel[1]) << " "
            << int(pixel[2]) << ", expected " << (expected.red ? "red" : "blue");
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    library.unload();
}

}  // namespace
}  // namespace hosttest
