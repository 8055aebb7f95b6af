/*
 * GetModuleHandleExW adds a reference to the module holding the address, and the destructor gives
 * it back with FreeLibrary.
 */
#include "ModuleReference.h"

#include <windows.h>

ModuleReference::ModuleReference(const void* address) : module(nullptr) {
    HMODULE loaded = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address), &loaded))
        module = loaded;
}

ModuleReference::~ModuleReference() {
    if (module != nullptr) FreeLibrary(static_cast<HMODULE>(module));
}
