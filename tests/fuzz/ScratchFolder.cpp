/*
 * Creates one temporary folder per process on first use and deletes its whole tree when static
 * objects are destroyed; a failed creation or write prints the error and aborts.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace fuzzing {

namespace {

struct Folder {
    Folder() {
        char pattern[] = "/tmp/frostmirth-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& scratchFolder() {
    static const Folder folder;
    return folder.path;
}

std::string writeScratchFile(const std::string& name, const unsigned char* data, size_t size) {
    const std::filesystem::path path = std::filesystem::path(scratchFolder()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // fclose is checked as well, because buffered bytes may be written only then.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path.string();
}

}  // namespace fuzzing
