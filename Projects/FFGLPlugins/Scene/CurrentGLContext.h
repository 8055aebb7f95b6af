#pragma once
// The handle of the GL context current on the calling thread, as the window system knows it;
// null when none is current or the window system's entry points are not in the process.

const void* currentGLContext();
