#pragma once
// The base of the tests that draw through the drawing seam: an 8x8 canvas cleared to transparent
// black and the profile's drawing objects, begun for the test and ended and deleted after it,
// which must leave no GL error.
#include "gfx/Drawing.h"
#include "support/GLCanvas.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

class DrawingCanvas : public testing::Test {
protected:
    static constexpr int kSize = 8;

    void SetUp() override {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        resources = RAVav::drawing::createResources();
        ASSERT_NE(resources, nullptr) << "the profile's drawing objects could not be made";
        RAVav::drawing::begin(resources);
    }
    void TearDown() override {
        RAVav::drawing::end();
        RAVav::drawing::destroyResources(resources);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the draws left a GL error behind";
    }

    testsupport::GLCanvas canvas{kSize, kSize};
    RAVav::drawing::Resources* resources = nullptr;
};
