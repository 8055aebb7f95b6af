#include "ffglhost/ModuleLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ffglhost {

bool moduleFileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

void* openModule(const std::string& path, std::string& reason) {
    // dlopen would wait on a FIFO for a writer, or read a device without end.
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        return nullptr;
    }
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
