/*
 * Asks access() about the file itself when it exists, otherwise about its folder.
 */
#include "media/WritablePath.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

namespace ffglmedia {

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "clip.mp4" gives ".", "/clip.mp4" gives "/".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool canWrite(const std::string& path, std::string& reason) {
    const bool exists = access(path.c_str(), F_OK) == 0;
    // Making a new entry takes both write and search permission on the folder.
    if (access(exists ? path.c_str() : folderOf(path).c_str(), exists ? W_OK : W_OK | X_OK) == 0)
        return true;
    reason = std::strerror(errno);
    return false;
}

}  // namespace ffglmedia
