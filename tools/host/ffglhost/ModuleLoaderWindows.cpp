/*
 * Converts each UTF-8 path to UTF-16 for the system's wide-character calls and turns a failed
 * load's error code into text. Addresses found in a module hold only until it is closed.
 */
#include "ffglhost/ModuleLoader.h"

#include <windows.h>

#include <algorithm>

namespace ffglhost {

namespace {

std::wstring widePath(std::string path) {
    // LoadLibraryExW expects backslashes in a path.
    std::replace(path.begin(), path.end(), '/', '\\');
    // The length of -1 makes the count include the terminating null: "abc" gives 4. A failed
    // conversion gives 0, and the minimum of 1 below then leaves an empty string once the null is
    // dropped.
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(length, 1)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string systemMessage(DWORD error) {
    char* text = nullptr;
    // The system allocates the buffer and stores its address in `text`, hence the cast and the
    // LocalFree. Ignoring inserts leaves placeholders such as %1 alone, as there are no arguments
    // to fill them.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "Windows error " + std::to_string(error);
    // LocalFree accepts null, so a failed lookup needs no branch.
    LocalFree(text);
    // System messages usually end in a full stop and a line break, which would spoil a sentence
    // built around them.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace

bool moduleFileExists(const std::string& path) {
    return GetFileAttributesW(widePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void* openModule(const std::string& path, std::string& reason) {
    // The module's own folder is searched for the DLLs it imports, as hosts load plug-ins.
    const HMODULE module = LoadLibraryExW(widePath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) reason = systemMessage(GetLastError());
    return module;
}

void* findExport(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void closeModule(void* module) {
    FreeLibrary(static_cast<HMODULE>(module));
}

}  // namespace ffglhost
