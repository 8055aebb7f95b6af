#pragma once
// The system's loader of plug-in modules, one source file per platform: dlopen on Linux,
// LoadLibrary on Windows.
#include <string>

namespace ffglhost {

// Whether a file of that name (UTF-8) exists.
bool moduleFileExists(const std::string& path);
// Loads the module at `path` (UTF-8) with every reference resolved now; null with `reason` set
// (the loader's own words) when it cannot.
void* openModule(const std::string& path, std::string& reason);
// The address of an exported function, or null.
void* findExport(void* module, const char* name);
void closeModule(void* module);

}  // namespace ffglhost
