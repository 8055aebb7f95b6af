/*
 * Checks the headless context through plain GL calls: drawing into a framebuffer object and into
 * the pbuffer, the version and extension strings, the hiding of extensions through an environment
 * variable, and further contexts beside the shared one. The tests expect the shared context to be
 * current when they start. Those that create another context therefore end by making the shared
 * one current again.
 */
#include "support/GLTestMain.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits the extension string at white space; a null string, as a core context gives, yields an
// empty list. The string is fetched anew on each call, so a change of the hiding variable can show
// in the next one.
std::vector<std::string> extensionNames() {
    std::vector<std::string> names;
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!text) return names;
    std::istringstream words(text);
    for (std::string name; words >> name;) names.push_back(name);
    return names;
}

// Compares whole names; a substring search would also accept a longer name that merely contains
// this one.
bool hasExtension(const std::string& name) {
    for (const auto& n : extensionNames())
        if (n == name) return true;
    return false;
}

// Sets the hiding variable for the life of the object, then restores what was there. hadPrevious
// tells a variable that was unset from one set to an empty text, so the first is removed again and
// not left empty.
class ScopedHiddenExtensions {
public:
    explicit ScopedHiddenExtensions(const char* names) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(kVariable)) previous = old, hadPrevious = true;
        setenv(kVariable, names, 1);
    }
    ~ScopedHiddenExtensions() {
        if (hadPrevious) setenv(kVariable, previous.c_str(), 1);
        else unsetenv(kVariable);
    }

private:
    static constexpr const char* kVariable = "FROSTMIRTH_HIDE_GL_EXTENSIONS";
    std::string previous;
    bool hadPrevious = false;
};

}  // namespace

TEST(HeadlessGLContextGLTest, ClearsAFramebufferObjectAndReadsItBack) {
    GLuint texture = 0, fbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null data reserves the 8 x 4 texels without filling them, so the colours read back below can
    // only come from the clear.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffersEXT(1, &fbo);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));

    glViewport(0, 0, 8, 4);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> pixels(8 * 4 * 4);
    glReadPixels(0, 0, 8, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(pixels[i + 0], 255) << "red of pixel " << i / 4;
        // 0.5 * 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of 1.
        EXPECT_NEAR(pixels[i + 1], 128, 1) << "green of pixel " << i / 4;
        EXPECT_EQ(pixels[i + 2], 0) << "blue of pixel " << i / 4;
        EXPECT_EQ(pixels[i + 3], 255) << "alpha of pixel " << i / 4;
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(1, &fbo);
    glDeleteTextures(1, &texture);
    // GL keeps an error until it is asked for, so this one check covers the calls above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(HeadlessGLContextGLTest, PbufferSurfaceIsFramebufferZero) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_BACK) << "framebuffer 0 should be the pbuffer's back buffer";
    glViewport(0, 0, testsupport::kSurfaceWidth, testsupport::kSurfaceHeight);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Column 255, row 255 is the last pixel of the 256 x 256 surface, so the clear must have
    // reached the far corner.
    glReadPixels(testsupport::kSurfaceWidth - 1, testsupport::kSurfaceHeight - 1, 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(pixel[0], 0);
}

TEST(HeadlessGLContextGLTest, ReportsADesktopCompatibilityContext) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // atof stops where the leading number ends: a version text starting "4.5.0" is compared as
    // 4.5.
    EXPECT_GE(std::atof(version), 2.1) << version;
    EXPECT_TRUE(hasExtension("GL_EXT_framebuffer_object"));
}

// In the configuration started with names hidden they are gone; in the plain one, hiding them
// in-process removes exactly those names and showing them again brings them back.
TEST(HeadlessGLContextGLTest, HidesListedExtensionsAndKeepsTheRest) {
    if (std::getenv("FROSTMIRTH_HIDE_GL_EXTENSIONS")) {
        EXPECT_FALSE(hasExtension("GL_ARB_texture_non_power_of_two"));
        EXPECT_FALSE(hasExtension("GL_SGIS_generate_mipmap"));
        EXPECT_TRUE(hasExtension("GL_EXT_framebuffer_object"));
        return;
    }
    ASSERT_TRUE(hasExtension("GL_ARB_texture_non_power_of_two"));
    ASSERT_TRUE(hasExtension("GL_SGIS_generate_mipmap"));
    const size_t all = extensionNames().size();
    {
        ScopedHiddenExtensions hide("GL_ARB_texture_non_power_of_two GL_SGIS_generate_mipmap");
        EXPECT_FALSE(hasExtension("GL_ARB_texture_non_power_of_two"));
        EXPECT_FALSE(hasExtension("GL_SGIS_generate_mipmap"));
        EXPECT_TRUE(hasExtension("GL_EXT_framebuffer_object"));
        // The count shows that no other name vanished along with the two hidden ones.
        EXPECT_EQ(extensionNames().size(), all - 2);
    }
    EXPECT_TRUE(hasExtension("GL_ARB_texture_non_power_of_two"));
}

TEST(HeadlessGLContextGLTest, SecondContextCanBeMadeAndTheFirstRestored) {
    headless::HeadlessGLContext other;
    ASSERT_TRUE(other.create()) << other.error();
    EXPECT_FALSE(other.hasSurface());
    other.destroy();
    ASSERT_TRUE(testsupport::sharedContext().makeCurrent());
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

TEST(HeadlessGLContextGLTest, CoreProfileContextIsOpenGL41CoreWithOrWithoutSurface) {
    // Size 0 asks for a context without a surface, 16 for one with a 16 x 16 surface.
    for (const int size : {0, 16}) {
        headless::HeadlessGLContext core;
        ASSERT_TRUE(core.create(size, size, headless::GLProfile::Core)) << core.error();
        EXPECT_EQ(core.hasSurface(), size > 0);
        GLint major = 0, minor = 0, profileMask = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profileMask);
        // Major and minor are joined into one number for the comparison: 4.1 gives 41 and passes,
        // 3.3 gives 33 and fails.
        EXPECT_GE(major * 10 + minor, 41) << "a core context of OpenGL " << major << "." << minor;
        EXPECT_EQ(profileMask & GL_CONTEXT_CORE_PROFILE_BIT, GL_CONTEXT_CORE_PROFILE_BIT)
            << "the context is not of the core profile (mask " << profileMask << ")";
        EXPECT_EQ(glGetString(GL_EXTENSIONS), nullptr) << "a core context lists no extension string";
        // Asking a core context for GL_EXTENSIONS raises a GL error; it is taken off here so that
        // it does not linger.
        glGetError();
    }
    ASSERT_TRUE(testsupport::sharedContext().makeCurrent());
    GLint profileMask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profileMask);
    EXPECT_EQ(profileMask & GL_CONTEXT_CORE_PROFILE_BIT, 0) << "the shared context came back as core";
}
