#pragma once
// The headless context every …GLTest runs on, made current before the first test.
#include "HeadlessGLContext.h"

namespace testsupport {

// Width and height of the pbuffer surface behind framebuffer 0 of the shared context.
constexpr int kSurfaceWidth = 256;
constexpr int kSurfaceHeight = 256;

headless::HeadlessGLContext& sharedContext();

}  // namespace testsupport
