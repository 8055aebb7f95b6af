/*
 * Asks WGL directly, which gives null when no context is current.
 */
#include "CurrentGLContext.h"

#include <windows.h>

const void* currentGLContext() { return wglGetCurrentContext(); }
