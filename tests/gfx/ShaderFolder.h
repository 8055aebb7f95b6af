#pragma once
// A temporary folder tree for shader-file tests: made under /tmp, current directory while it
// exists (relative shader names resolve against it), with its "library" subfolder as
// ShaderProgram::defaultPath. The previous directory and defaultPath return on destruction.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/ShaderProgram.h"

class ShaderFolder {
public:
    ShaderFolder() : previousDirectory(std::filesystem::current_path()), previousDefaultPath(RAVav::ShaderProgram::defaultPath) {
        char pattern[] = "/tmp/shader-folder-XXXXXX";
        if (!mkdtemp(pattern)) ADD_FAILURE() << "could not make a temporary folder";
        root = pattern;
        std::filesystem::create_directory(root / "library");
        std::filesystem::current_path(root);
        RAVav::ShaderProgram::defaultPath = (root / "library").string();
    }
    ~ShaderFolder() {
        std::filesystem::current_path(previousDirectory);
        RAVav::ShaderProgram::defaultPath = previousDefaultPath;
        std::filesystem::remove_all(root);
    }
    ShaderFolder(const ShaderFolder&) = delete;
    ShaderFolder& operator=(const ShaderFolder&) = delete;

    // Writes `text` byte for byte to `name` (relative to the folder), making its folders.
    void write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = root / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream stream(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    std::filesystem::path root;

private:
    std::filesystem::path previousDirectory;
    std::string previousDefaultPath;
};
