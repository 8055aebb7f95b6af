// opengl32 exports only OpenGL 1.1. The later entry points are defined here under their own
// names, each calling through a pointer that wglGetProcAddress gave in the current context, so
// that the library calls them as on any other platform.
#include "gfx/GLEntryPoints.h"

#include <windows.h>

#include "gfx/GLEntryPointList.h"
#include "util/Debug.h"

namespace RAVav {

namespace {

#define QV_GL_POINTER(ret, name, params, args) decltype(&::name) name##Bound = nullptr;
QV_GL_REQUIRED_ENTRY_POINTS(QV_GL_POINTER)
QV_GL_OPTIONAL_ENTRY_POINTS(QV_GL_POINTER)
#undef QV_GL_POINTER

HGLRC boundContext = nullptr;

// wglGetProcAddress answers some drivers' missing entries with small numbers instead of null.
PROC lookUp(const char* name) {
    const PROC address = wglGetProcAddress(name);
    const auto value = reinterpret_cast<INT_PTR>(address);
    return value >= -1 && value <= 3 ? nullptr : address;
}

template <typename Pointer>
bool bind(Pointer& pointer, const char* name) {
    pointer = reinterpret_cast<Pointer>(reinterpret_cast<void*>(lookUp(name)));
    return pointer != nullptr;
}

}  // namespace

bool bindGLEntryPoints() {
    const HGLRC current = wglGetCurrentContext();
    if (current == nullptr) {
        QV::debugPrint("No GL context is current\n");
        return false;
    }
    if (current == boundContext)
        return true;
    boundContext = nullptr;
#define QV_GL_BIND_REQUIRED(ret, name, params, args)                    \
    if (!bind(name##Bound, #name)) {                                     \
        QV::debugPrint("The GL context has no %s\n", #name);             \
        return false;                                                    \
    }
    QV_GL_REQUIRED_ENTRY_POINTS(QV_GL_BIND_REQUIRED)
#undef QV_GL_BIND_REQUIRED
#define QV_GL_BIND_OPTIONAL(ret, name, params, args) bind(name##Bound, #name);
    QV_GL_OPTIONAL_ENTRY_POINTS(QV_GL_BIND_OPTIONAL)
#undef QV_GL_BIND_OPTIONAL
    boundContext = current;
    return true;
}

}  // namespace RAVav

#define QV_GL_FORWARD(ret, name, params, args) \
    extern "C" ret APIENTRY name params { return RAVav::name##Bound args; }
QV_GL_REQUIRED_ENTRY_POINTS(QV_GL_FORWARD)
QV_GL_OPTIONAL_ENTRY_POINTS(QV_GL_FORWARD)
#undef QV_GL_FORWARD
