#pragma once
// The handle of the GL context current on the calling thread, as the window system knows it;
// null when none is current or the window system's entry points are not in the process. One
// implementation per platform: CurrentGLContextPosix.cpp (GLX, else EGL, looked up at run time)
// and CurrentGLContextWindows.cpp (WGL).

namespace RAVav {

const void* currentGLContext();

}  // namespace RAVav
