#include "gfx/CurrentGLContext.h"

#include <dlfcn.h>

#include <atomic>

namespace RAVav {

namespace {

using CurrentContextCall = void* (*)();

// Looked up at run time, so that the module needs neither GLX's nor EGL's library to load. An
// entry once found is kept; a look-up that fails is tried again only when no window system
// already found has a context current, so that the usual question makes no failing look-up.
struct WindowSystem {
    const char* entry;
    std::atomic<CurrentContextCall> call;
};

WindowSystem windowSystems[] = {{"glXGetCurrentContext", {nullptr}}, {"eglGetCurrentContext", {nullptr}}};

}  // namespace

const void* currentGLContext() {
    for (WindowSystem& system : windowSystems)
        if (const CurrentContextCall call = system.call.load())
            if (void* context = call()) return context;
    for (WindowSystem& system : windowSystems) {
        if (system.call.load()) continue;
        const auto call = reinterpret_cast<CurrentContextCall>(dlsym(RTLD_DEFAULT, system.entry));
        if (!call) continue;
        system.call.store(call);
        if (void* context = call()) return context;
    }
    return nullptr;
}

}  // namespace RAVav
