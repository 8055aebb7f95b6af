// shaderheader: turns a vertex and a fragment shader file into a header of string constants,
// so that the shaders can be compiled into a program and built with ShaderProgram::loadString.
//   shaderheader [--suffix] <header> <vertex file | -> <fragment file | ->
// "-" leaves that stage out. Includes are resolved against the current directory and then
// ShaderProgram::defaultPath.
#include <cstdio>
#include <cstring>

#include "gfx/ShaderProgram.h"

namespace {

const char* fileArgument(const char* argument) { return std::strcmp(argument, "-") == 0 ? nullptr : argument; }

}  // namespace

int main(int argc, char** argv) {
    const bool suffix = argc > 1 && std::strcmp(argv[1], "--suffix") == 0;
    const int first = suffix ? 2 : 1;
    if (argc - first != 3) {
        std::fprintf(stderr, "usage: %s [--suffix] <header> <vertex file | -> <fragment file | ->\n", argv[0]);
        return 2;
    }
    const char* header = argv[first];
    if (!RAVav::ShaderProgram::createHeader(header, fileArgument(argv[first + 1]), fileArgument(argv[first + 2]),
                                            suffix)) {
        std::fprintf(stderr, "%s: could not write %s from %s and %s\n", argv[0], header, argv[first + 1],
                     argv[first + 2]);
        return 1;
    }
    return 0;
}
