#include "util/Files.h"

#include <climits>

#include "util/Debug.h"
#include "util/FileSystem.h"
#include "util/Log.h"
#include "util/Paths.h"

namespace QV {

namespace {

// A working folder this long or longer is answered as unreadable.
constexpr size_t kCurrentDirectorySize = 1024;

void echoLine(const std::string& line) {
    logMessage(line + '\n');
}

}  // namespace

std::string getCurrentDirectory() {
    const std::string folder = workingFolder();
    if (folder.empty() || folder.size() >= kCurrentDirectorySize)
        return std::string();
    std::string directory = makePathNice(folder);
    // The root folder already ends in "/", and a second one must not follow.
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

void getFilesInFolder(std::vector<std::string>& files, const char* folder) {
    std::vector<std::string> names;
    if (folder == nullptr || !appendRegularFileNames(names, folder)) {
        debugPrint("Couldn't open directory");
        return;
    }
    for (const std::string& name : names) {
        if (name == ".DS_Store")
            continue;
        files.push_back(std::string(folder) + "/" + name);
        debugPrint("%s\n", name.c_str());
    }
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
    if (file == nullptr || !isRegularFile(file))
        return -1;
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(file);
    // Rewinding before the size is judged puts the position back at the start even when the size
    // is then refused.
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
        // Either character ends the line by itself, so "\r\n" gives the line and then an empty
        // one.
        if (c == '\n' || c == '\r')
            return true;
        line += static_cast<char>(c);
        readAny = true;
    }
    // A last line without a line end still counts as read; only a call that found no character at
    // all answers false.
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
        // The text's size as the next position makes the following call answer -1. For "ab\ncd"
        // the answers are 3, 5 and -1.
        return static_cast<int>(text.size());
    }
    line = text.substr(start, lineFeed - start);
    if (!(start == 0 && line.empty()))
        echoLine(line);
    return static_cast<int>(lineFeed + 1);
}

}  // namespace QV
