/*
 * Creates one GL context for the whole test process, loads the library's entry points, runs the
 * tests and returns their result as the exit status. The context must come first, because the
 * entry points are looked up against it.
 */
#include "support/GLTestMain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/GLEntryPoints.h"

namespace testsupport {

headless::HeadlessGLContext& sharedContext() {
    // Built at the first call; later callers get the same object, so a test can make it current
    // again.
    static headless::HeadlessGLContext context;
    return context;
}

}  // namespace testsupport

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto& context = testsupport::sharedContext();
    const char* profile = std::getenv("FROSTMIRTH_GL_PROFILE");
    const bool core = profile && std::strcmp(profile, "core") == 0;
    if (!context.create(testsupport::kSurfaceWidth, testsupport::kSurfaceHeight,
                        core ? headless::GLProfile::Core : headless::GLProfile::Compatibility)) {
        // A GL test without GL is a failure, never a silent skip.
        std::fprintf(stderr, "FAILED: no OpenGL context for the GL tests: %s\n", context.error().c_str());
        return 1;
    }
    if (!RAVav::bindGLEntryPoints()) {
        std::fprintf(stderr, "FAILED: the OpenGL context lacks entry points the library calls\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    context.destroy();
    return result;
}
