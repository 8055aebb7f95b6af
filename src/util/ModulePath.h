#pragma once
// Where the code of a loaded module (a plug-in, or the executable) lives, one source file per
// platform.

#include <string>

namespace QV {

// The folder, with '/' between its parts and none at the end, of the module that contains
// address (the address of a function of that module); empty when the system cannot tell. UTF-8.
std::string moduleFolderOf(const void* address);

}  // namespace QV
