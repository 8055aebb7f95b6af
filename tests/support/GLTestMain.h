#pragma once
// The headless context every …GLTest runs on, made current before the first test: OpenGL 4.1
// core when the environment sets FROSTMIRTH_GL_PROFILE=core, else a compatibility context.
#include "HeadlessGLContext.h"

namespace testsupport {

// Width and height of the pbuffer surface behind framebuffer 0 of the shared context.
constexpr int kSurfaceWidth = 256;
constexpr int kSurfaceHeight = 256;

headless::HeadlessGLContext& sharedContext();

}  // namespace testsupport
