#pragma once
// OpenGL as the library calls it: the 1.1 functions of the system's GL header and, through
// glext.h's prototypes, the entry points beyond 1.1 (texture units, buffers, 2.0 shaders, EXT
// framebuffer objects; the list is GLEntryPointList.h). Where the GL library exports them
// (Mesa's libGL) nothing needs binding; where it exports only 1.1 (Windows' opengl32),
// bindGLEntryPoints looks them up in the current context.
#include <GL/gl.h>
#include <GL/glext.h>

// Windows' GL/gl.h brings in windows.h, whose near and far are empty macros from 16-bit days.
#undef near
#undef far

namespace RAVav {

// Makes the entry points callable in the current context: binds them the first time and again
// whenever the current context is another than the one they were bound in. False, with a
// message naming the first one missing, when the context lacks one that the library calls.
bool bindGLEntryPoints();

}  // namespace RAVav
