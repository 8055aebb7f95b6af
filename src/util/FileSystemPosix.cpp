/*
 * Answers the file questions with POSIX calls. Open streams are examined through their descriptor
 * with fstat, so their path plays no part, while directory entries are examined by name, where
 * lstat reports a link itself and not its target.
 */
#include "util/FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace QV {

namespace {

bool isRegularEntry(const dirent& entry, const std::string& path) {
    // Some file systems do not fill in the entry's type; only then is the extra lstat call made.
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string workingFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

bool appendRegularFileNames(std::vector<std::string>& names, const char* folder) {
    DIR* directory = opendir(folder);
    if (directory == nullptr)
        return false;
    // readdir lists "." and ".." too; they drop out here because they are folders.
    while (const dirent* entry = readdir(directory)) {
        if (isRegularEntry(*entry, std::string(folder) + "/" + entry->d_name))
            names.emplace_back(entry->d_name);
    }
    closedir(directory);
    return true;
}

bool isRegularFile(std::FILE* file) {
    struct stat status;
    return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

bool identifyFile(std::FILE* file, unsigned long long& device, unsigned long long& number) {
    struct stat status;
    if (fstat(fileno(file), &status) != 0)
        return false;
    device = status.st_dev;
    number = status.st_ino;
    return true;
}

}  // namespace QV
