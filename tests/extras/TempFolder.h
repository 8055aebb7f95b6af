/*
 * Makes a uniquely named folder on construction and deletes it on destruction. The stored path
 * doubles as the success flag: it stays empty when creation fails, so exists() has to hold before
 * paths from file() are used.
 */
#pragma once
// A new folder under the system's temporary directory, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-images-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
        if (mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
    }
    ~TempFolder() {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool exists() const { return !folder.empty(); }
    std::string path() const { return folder; }
    std::string file(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};

}  // namespace testsupport
