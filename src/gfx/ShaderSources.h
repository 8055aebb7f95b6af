#pragma once
// Shader files on disk: the prefix of every stage text and the reading rule that
// ShaderProgram::createShaderString, ShaderProgram::load and ShaderProgram::createHeader share.
// A shader file is plain text; the only directive understood is `#include "name"` on a line of
// its own, which is replaced by the named file's expanded text. No GL calls.
#include <string>

namespace RAVav {

// The version line and the empty line that begin every stage text handed to GL.
constexpr const char* shaderVersionPrefix = "#version 120\n\n";

struct ShaderFile {
    std::string text;
    // Identity of the file that was read, so that an include cycle is recognised whatever
    // names lead to the file.
    unsigned long long device = 0;
    unsigned long long inode = 0;
};

// Reads the whole regular file `path` as given, or else ShaderProgram::defaultPath + "/" + its
// file name. False, with "Could not open file %s\n" to debugPrint, when neither can be read.
bool readShaderFile(ShaderFile& file, const char* path);

}  // namespace RAVav
