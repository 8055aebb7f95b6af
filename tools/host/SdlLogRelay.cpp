#include "SdlLogRelay.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace ffglhost {

namespace {

// SDL_LogOutputFunction and SDL_LogSetOutputFunction, in SDL 2's ABI.
using LogOutput = void (*)(void* userdata, int category, int priority, const char* message);
using SetLogOutput = void (*)(LogOutput output, void* userdata);

void markedLine(void*, int, int priority, const char* message) {
    // SDL_LogPriority from SDL_LOG_PRIORITY_VERBOSE (1) to SDL_LOG_PRIORITY_CRITICAL (6).
    static const char* const names[] = {"", "VERBOSE", "DEBUG", "INFO", "WARN", "ERROR", "CRITICAL"};
    const char* name = priority >= 1 && priority <= 6 ? names[priority] : "LOG";
    const std::string line = std::string("ffgl-host: plug-in: ") + name + ": " + (message ? message : "") + "\n";
    if (::write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

}  // namespace

void relaySdlLog() {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (sdl == nullptr) return;
    if (const auto set = reinterpret_cast<SetLogOutput>(dlsym(sdl, "SDL_LogSetOutputFunction"))) set(markedLine, nullptr);
    // The handle only counts the library once more: the plug-in's own reference keeps it loaded.
    dlclose(sdl);
}

}  // namespace ffglhost
