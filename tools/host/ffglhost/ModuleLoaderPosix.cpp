/*
 * Passes each request to the system's dynamic loader; a handle from openModule serves the other
 * calls until it is closed.
 */
#include "ffglhost/ModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

namespace ffglhost {

bool moduleFileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

void* openModule(const std::string& path, std::string& reason) {
    // RTLD_LOCAL keeps this module's symbols from resolving references in modules loaded later.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = dlerror();
        reason = error != nullptr ? error : "unknown reason";
    }
    return module;
}

void* findExport(void* module, const char* name) {
    return dlsym(module, name);
}

void closeModule(void* module) {
    dlclose(module);
}

}  // namespace ffglhost
