/*
 * Finds the module's path with dladdr, then reopens it with RTLD_NOLOAD, which adds a reference
 * without loading anything.
 */
#include "ModuleReference.h"

#include <dlfcn.h>

ModuleReference::ModuleReference(const void* address) : module(nullptr) {
    Dl_info loaded;
    if (dladdr(address, &loaded) != 0 && loaded.dli_fname != nullptr)
        module = dlopen(loaded.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
}

ModuleReference::~ModuleReference() {
    if (module != nullptr) dlclose(module);
}
