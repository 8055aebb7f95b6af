// ShaderProgram::createHeader: expanded shader files as string constants of a C++ header, so that
// shaders can be compiled into a program and built from memory.
#include <cctype>
#include <cstdio>
#include <string>

#include "gfx/ShaderProgram.h"
#include "util/Debug.h"
#include "util/Files.h"
#include "util/Paths.h"

namespace RAVav {

namespace {

// The body of a string literal that holds `line` byte for byte: quotes and backslashes are
// escaped, and so is every byte that is not printable ASCII (a carriage return would end the
// literal). Tabs stay as they are.
std::string stringLiteralBody(const std::string& line) {
    std::string body;
    for (const unsigned char c : line) {
        if (c == '"' || c == '\\') {
            body += '\\';
            body += static_cast<char>(c);
        } else if ((c < 0x20 && c != '\t') || c >= 0x7F) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            body += octal;
        } else {
            body += static_cast<char>(c);
        }
    }
    return body;
}

bool isIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (const unsigned char c : name) {
        if (!std::isalnum(c) && c != '_') return false;
    }
    return true;
}

// Writes one constant named after `shaderFile` (plus `nameSuffix`) that holds its expanded text.
bool writeConstant(std::FILE* header, const char* shaderFile, const char* nameSuffix, bool pragmaOnce) {
    std::string text;
    if (!ShaderProgram::createShaderString(text, shaderFile)) return false;
    const std::string name = QV::getFilenameWithoutExt(QV::getFilenameFromPath(shaderFile)) + nameSuffix;
    if (!isIdentifier(name)) {
        QV::debugPrint("QVShader:: %s does not name a C++ constant\n", name.c_str());
        return false;
    }
    if (!QV::doesFileExist(shaderFile)) return false;

    bool written = !pragmaOnce || std::fputs("#pragma once\n\n\n", header) >= 0;
    written = written && std::fprintf(header, "const char * %s = ", name.c_str()) >= 0;
    std::string line;
    for (int pos = 0; written && (pos = QV::readLine(line, text, pos)) != -1;) {
        written = std::fprintf(header, "\"%s\\n\"\n", stringLiteralBody(line).c_str()) >= 0;
    }
    return written && std::fputs("\"//end\";\n\n\n", header) >= 0;
}

}  // namespace

bool ShaderProgram::createHeader(const char* headerFile, const char* vertexFile, const char* fragmentFile,
                                 bool suffix) {
    std::FILE* header = headerFile ? std::fopen(headerFile, "w+") : nullptr;
    if (!header) return false;
    bool written = !vertexFile || writeConstant(header, vertexFile, suffix ? "Vert" : "", true);
    written = written && (!fragmentFile || writeConstant(header, fragmentFile, suffix ? "Frag" : "", false));
    const bool closed = std::fclose(header) == 0;
    return written && closed;
}

}  // namespace RAVav
