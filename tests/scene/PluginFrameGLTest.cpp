// One frame of the scene, on the profile the test is built for (PluginFrameGLTestCore: the scene
// on QV::support_core in a core context): an opaque grey input gives a picture of the globe over
// it, opaque inside the composite's edge pixels, drawn without a GL error.
#include "Plugin.h"
#include "gfx/Drawing.h"
#include "gfx/RenderTarget.h"
#include "support/GLCanvas.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

constexpr int kWidth = 192, kHeight = 108;

TEST(PluginFrameGLTest, OpaqueInputGivesAnOpaqueGlobeWithoutAGLError) {
    testsupport::GLCanvas canvas(kWidth, kHeight);
    RAVav::setMainFboId(canvas.framebuffer());
    RAVav::drawing::Resources* resources = RAVav::drawing::createResources();
    ASSERT_NE(resources, nullptr);
    RAVav::drawing::begin(resources);

    Plugin plugin;
    plugin.viewportX = plugin.viewportY = 0;
    plugin.viewportWidth = kWidth;
    plugin.viewportHeight = kHeight;
    ASSERT_TRUE(plugin.init()) << "the scene's GL resources could not be made";
    std::vector<unsigned char> grey(size_t(kWidth) * kHeight * 4, 128);
    for (size_t p = 3; p < grey.size(); p += 4) grey[p] = 255;
    RAVav::Texture input;
    ASSERT_TRUE(input.createWithDataFormat(grey.data(), kWidth, kHeight, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 1));
    plugin.inputTextures[0] = &input;
    plugin.update();
    plugin.draw();
    plugin.inputTextures[0] = nullptr;

    canvas.bind();
    const std::vector<unsigned char> pixels = canvas.readAll();
    std::set<unsigned int> colours;
    size_t transparent = 0;
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x) {
            const unsigned char* p = &pixels[(size_t(y) * kWidth + x) * 4];
            transparent += p[3] != 255;
            colours.insert(p[0] | p[1] << 8 | p[2] << 16);
        }
    EXPECT_EQ(transparent, 0u) << "pixels of the picture are not opaque over an opaque input";
    EXPECT_GT(colours.size(), 100u) << "the picture holds " << colours.size() << " colours: no globe was drawn";

    plugin.exit();
    input.release();
    RAVav::drawing::end();
    RAVav::drawing::destroyResources(resources);
    RAVav::setMainFboId(0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the frame left a GL error behind";
}

}  // namespace
