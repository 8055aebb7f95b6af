#include "util/Files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "util/Debug.h"
#include "util/Paths.h"

namespace QV {

namespace {

constexpr size_t kCurrentDirectorySize = 1024;

bool isRegularFile(const dirent& entry, const std::string& path) {
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void echoLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

std::string getCurrentDirectory() {
    char buffer[kCurrentDirectorySize];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return std::string();
    std::string directory = makePathNice(buffer);
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

void getFilesInFolder(std::vector<std::string>& files, const char* folder) {
    DIR* directory = folder != nullptr ? opendir(folder) : nullptr;
    if (directory == nullptr) {
        debugPrint("Couldn't open directory");
        return;
    }
    while (const dirent* entry = readdir(directory)) {
        const std::string path = std::string(folder) + "/" + entry->d_name;
        if (!isRegularFile(*entry, path) || std::strcmp(entry->d_name, ".DS_Store") == 0)
            continue;
        files.push_back(path);
        debugPrint("%s\n", entry->d_name);
    }
    closedir(directory);
}

bool doesFileExist(const char* path) {
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

int getFileSize(FILE* file) {
    // A folder opens as a stream too, and seeks to an end that is no size.
    struct stat status;
    if (file == nullptr || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(file);
    std::rewind(file);
    if (size < 0 || size > INT_MAX)
        return -1;
    return static_cast<int>(size);
}

bool readLine(std::string& line, FILE* file) {
    line.clear();
    if (file == nullptr)
        return false;
    bool readAny = false;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c == '\n' || c == '\r')
            return true;
        line += static_cast<char>(c);
        readAny = true;
    }
    return readAny;
}

int readLine(std::string& line, const std::string& text, int pos) {
    if (pos < 0 || static_cast<size_t>(pos) >= text.size())
        return -1;
    const size_t start = static_cast<size_t>(pos);
    const size_t lineFeed = text.find('\n', start);
    if (lineFeed == std::string::npos) {
        line = text.substr(start);
        echoLine(line);
        return static_cast<int>(text.size());
    }
    line = text.substr(start, lineFeed - start);
    if (!(start == 0 && line.empty()))
        echoLine(line);
    return static_cast<int>(lineFeed + 1);
}

}  // namespace QV
