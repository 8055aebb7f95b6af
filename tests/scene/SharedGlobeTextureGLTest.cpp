// Instances in one GL context draw the same globe texture, which goes with the last of them;
// instances in another context, which shares no objects with the first, get their own.
#include "Plugin.h"
#include "support/GLTestMain.h"

#include <gtest/gtest.h>

namespace {

class SharedGlobeTextureGLTest : public testing::Test {
protected:
    // What a failed test left behind, in the context the tests begin in.
    void TearDown() override {
        testsupport::sharedContext().makeCurrent();
        for (Plugin* plugin : {&first, &second})
            if (plugin->globeTexture) plugin->exit();
    }

    Plugin first;
    Plugin second;
};

TEST_F(SharedGlobeTextureGLTest, InstancesInOneContextShareTheTextureUntilTheLastLeaves) {
    ASSERT_TRUE(first.init());
    ASSERT_TRUE(second.init());
    EXPECT_EQ(second.globeTexture, first.globeTexture);
    const GLuint name = first.globeTexture->glId;
    ASSERT_NE(name, 0u);

    first.exit();
    EXPECT_TRUE(glIsTexture(name)) << "the first instance's exit deleted the texture the second draws";
    EXPECT_EQ(second.globeTexture->glId, name);

    second.exit();
    EXPECT_FALSE(glIsTexture(name)) << "the texture outlived the last instance";

    ASSERT_TRUE(first.init());
    EXPECT_TRUE(first.globeTexture->isValid()) << "no texture for a new instance after the last left";
}

TEST_F(SharedGlobeTextureGLTest, InstancesInTwoContextsGetTheirOwnTextures) {
    ASSERT_TRUE(first.init());
    const GLuint firstName = first.globeTexture->glId;

    headless::HeadlessGLContext other;
    ASSERT_TRUE(other.create(testsupport::kSurfaceWidth, testsupport::kSurfaceHeight)) << other.error();
    ASSERT_TRUE(second.init());
    EXPECT_NE(second.globeTexture, first.globeTexture);
    const GLuint secondName = second.globeTexture->glId;
    ASSERT_TRUE(glIsTexture(secondName));
    second.exit();
    EXPECT_FALSE(glIsTexture(secondName)) << "the other context's texture outlived its only instance";

    ASSERT_TRUE(testsupport::sharedContext().makeCurrent());
    EXPECT_TRUE(glIsTexture(firstName)) << "an instance in another context deleted the first context's texture";
    first.exit();
    EXPECT_FALSE(glIsTexture(firstName));
}

}  // namespace
