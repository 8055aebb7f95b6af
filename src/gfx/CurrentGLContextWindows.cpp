/*
 * Asks WGL for the calling thread's context; null without one.
 */
#include "gfx/CurrentGLContext.h"

#include <windows.h>

namespace RAVav {

const void* currentGLContext() { return wglGetCurrentContext(); }

}  // namespace RAVav
