// A host may delete or remake the framebuffer it handed over in earlier frames before it makes
// a new instance; the new instance must not go back to the framebuffer that is gone.
#include "FrostmirthHost.h"

namespace scenetest {
namespace {

class PluginHostFramebufferGLTest : public FrostmirthFixture {};

TEST_F(PluginHostFramebufferGLTest, NewInstanceAfterTheHostDeletedItsFramebuffer) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    ASSERT_TRUE(addLayer(640, 360, plainInput(32, 18, kBlack)));
    ASSERT_TRUE(renderFrame());
    layers.clear();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EXPECT_TRUE(addLayer(640, 360, plainInput(32, 18, kBlack)))
        << "instantiating failed after the host deleted the framebuffer of earlier frames";
    EXPECT_TRUE(renderFrame());
}

TEST_F(PluginHostFramebufferGLTest, NewInstanceWhileAnotherLivesAfterTheHostRemadeItsFramebuffer) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    Layer* first = addLayer(640, 360, plainInput(32, 18, kBlack));
    ASSERT_TRUE(first);
    ASSERT_TRUE(renderFrame());
    first->target.create(320, 180, false);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EXPECT_TRUE(addLayer(640, 360, plainInput(32, 18, kBlack)))
        << "instantiating failed after the host remade the framebuffer of earlier frames";
    EXPECT_TRUE(renderFrame());
}

}  // namespace
}  // namespace scenetest
