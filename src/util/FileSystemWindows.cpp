/*
 * Answers the file questions with Win32 calls, converting names between UTF-8 and UTF-16 on the
 * way in and out. Open streams are traced back to their Win32 handle through the C runtime's
 * descriptor, and a folder listing runs as a search that must be closed once it has been opened.
 */
#include "util/FileSystem.h"

#include <io.h>
#include <windows.h>

#include "util/WideText.h"

namespace QV {

std::string workingFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0)
        return std::string();
    std::wstring folder(length, L'\0');
    // The first call counted the terminating NUL in the length, while this one answers the length
    // without it, so the resize cuts the NUL off the text.
    folder.resize(GetCurrentDirectoryW(length, folder.data()));
    return utf8FromWide(folder);
}

bool appendRegularFileNames(std::vector<std::string>& names, const char* folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(wideFromUtf8(std::string(folder) + "/*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    // FindFirstFileW has already filled entry, so the step to the next one comes after the body;
    // stepping first would lose the first name.
    do {
        // Folders, reparse points (links) and devices are left out, as lstat would.
        const DWORD notRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        if ((entry.dwFileAttributes & notRegular) == 0)
            names.push_back(utf8FromWide(entry.cFileName));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return true;
}

bool isRegularFile(std::FILE* file) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION information;
    // The disk test leaves out pipes and consoles, which are streams without being files.
    return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && GetFileType(handle) == FILE_TYPE_DISK;
}

// The C runtime's st_ino is always 0 on Windows; the file index is the file's own number.
bool identifyFile(std::FILE* file, unsigned long long& device, unsigned long long& number) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION information;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information))
        return false;
    device = information.dwVolumeSerialNumber;
    // The high half is widened before the shift, because shifting a 32-bit value by 32 places is
    // undefined.
    number = (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}

}  // namespace QV
