#include "CurrentGLContext.h"

#include <dlfcn.h>

namespace {

using CurrentContextCall = void* (*)();

// Looked up at run time, so that the module needs neither GLX's nor EGL's library to load.
void* askCurrentContext(const char* name) {
    const auto call = reinterpret_cast<CurrentContextCall>(dlsym(RTLD_DEFAULT, name));
    return call ? call() : nullptr;
}

}  // namespace

const void* currentGLContext() {
    if (void* context = askCurrentContext("glXGetCurrentContext")) return context;
    return askCurrentContext("eglGetCurrentContext");
}
