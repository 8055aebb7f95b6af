/*
 * Asks the dynamic loader which module holds the address and cuts the file name off the path it
 * reports; a bare name without a slash gives ".".
 */
#include "util/ModulePath.h"

#include <dlfcn.h>

namespace QV {

std::string moduleFolderOf(const void* address) {
    Dl_info module;
    if (dladdr(address, &module) == 0 || module.dli_fname == nullptr)
        return {};
    const std::string file = module.dli_fname;
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : file.substr(0, slash);
}

}  // namespace QV
