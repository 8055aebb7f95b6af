/*
 * Finds the module that holds the address, reads its file name into a growing buffer and cuts the
 * name off at the last separator.
 */
#include "util/ModulePath.h"

#include <windows.h>

#include "util/Paths.h"
#include "util/WideText.h"

namespace QV {

std::string moduleFolderOf(const void* address) {
    HMODULE module = nullptr;
    // The flags make the address itself the lookup key and leave the module's reference count
    // alone, so there is no handle to release afterwards.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return {};
    // Paths longer than MAX_PATH exist; grow the buffer until the name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // A name that does not fit is cut and answered with the full buffer size, so only a
        // smaller length proves that all of it arrived.
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    const std::string file = makePathNice(utf8FromWide(name));
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : file.substr(0, slash);
}

}  // namespace QV
