#include "QuietAudioErrors.h"

#include <cstdarg>
#include <dlfcn.h>

namespace {

// snd_local_error_handler_t of ALSA's <alsa/error.h>.
using AlsaLocalErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                       const char* format, va_list arguments);
using AlsaSetLocalErrorHandler = AlsaLocalErrorHandler (*)(AlsaLocalErrorHandler);

void dropAlsaError(const char*, int, const char*, int, const char*, va_list) {}

}  // namespace

// ALSA, where the system has it, prints an error (eight lines for a missing card) unless a
// handler takes it. A handler of the thread's own, which ALSA asks when no process-wide handler
// has been set, leaves the host's threads and any handler the host sets as they were. SDL loads
// ALSA when it needs it; the reference taken here is kept, so that the thread's handler is never
// unloaded with it.
void quietAudioErrorsOnThisThread() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;
    const auto setLocal = reinterpret_cast<AlsaSetLocalErrorHandler>(dlsym(alsa, "snd_lib_error_set_local"));
    if (setLocal == nullptr) {
        dlclose(alsa);
        return;
    }
    setLocal(&dropAlsaError);
}
