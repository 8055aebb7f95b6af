/*
 * Keeps one process-wide working path and otherwise works on text alone. setWorkingPath stores it
 * with a final "/", so toWorkingPath can join by plain concatenation. The splitting functions look
 * for "/" only, so a path with backslashes has to go through makePathNice first.
 */
#include "util/Paths.h"

#include <algorithm>

namespace QV {

namespace {

std::string rootPath;

}  // namespace

void setWorkingPath(const std::string& path) {
    rootPath = makePathNice(path);
    if (!rootPath.empty() && rootPath.back() != '/')
        rootPath += '/';
}

const char* getWorkingPath() {
    return rootPath.c_str();
}

std::string toWorkingPath(const std::string& name) {
    const bool absolute = !name.empty() && name[0] == '/';
    const bool driveLetter = name.size() > 1 && name[1] == ':';
    // Keeps a resolved name from getting the working path twice. While no path is set, zero
    // characters are compared, which counts as a match.
    const bool alreadyResolved = name.compare(0, rootPath.size(), rootPath) == 0;
    if (absolute || driveLetter || alreadyResolved)
        return name;
    return rootPath + name;
}

std::string makePathNice(const std::string& path) {
    std::string nice = path;
    std::replace(nice.begin(), nice.end(), '\\', '/');
    return nice;
}

std::string getFilenameFromPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string getFilenameWithoutExt(const std::string& name) {
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string getFileExt(const std::string& name) {
    // For "a.tar.gz" this gives "gz", while getFilenameWithoutExt gives "a", so the two do not add
    // up to the whole name.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace QV
