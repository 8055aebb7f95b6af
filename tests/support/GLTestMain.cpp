/*
 * Runs the tests of an executable on one shared GL context, and returns 1 before any test if that
 * context or its entry points cannot be had.
 */
#include "support/GLTestMain.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "gfx/GLEntryPoints.h"

namespace testsupport {

headless::HeadlessGLContext& sharedContext() {
    static headless::HeadlessGLContext context;
    return context;
}

}  // namespace testsupport

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto& context = testsupport::sharedContext();
    if (!context.create(testsupport::kSurfaceWidth, testsupport::kSurfaceHeight)) {
        // A GL test without GL is a failure, never a silent skip.
        std::fprintf(stderr, "FAILED: no OpenGL context for the GL tests: %s\n", context.error().c_str());
        return 1;
    }
    // Comes after create, since the entry points are checked against a live context.
    if (!RAVav::bindGLEntryPoints()) {
        std::fprintf(stderr, "FAILED: the OpenGL context lacks entry points the library calls\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    // Done while main still runs, not left to static destruction.
    context.destroy();
    return result;
}
