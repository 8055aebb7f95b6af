#pragma once
// RAVav::ShaderProgram: one GLSL 1.20 program made of one vertex and one fragment shader, built
// from text in memory or from shader files, with uniform setters by name and a record of the
// textures it bound to units. Uses the OpenGL 2.0 entry points; every call needs the GL context
// current. Details of compile and link failures go to QV::debugPrint; callers see only false.
#include <string>
#include <vector>

namespace RAVav {

class Texture;

class ShaderProgram {
public:
    // Folder in which a shader file is looked for when it cannot be opened under the name given;
    // "/data/shaders" at start-up.
    static std::string defaultPath;

    ShaderProgram();
    // Deletes the GL objects; does not unbind recorded textures (call unbind first).
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles both stages from memory, each prefixed with the version line and, if not null,
    // `preamble` and a line feed, then links. A source that begins with the version line and its
    // empty line (a generated header's constant) keeps that one. On failure the objects made so
    // far stay until release; a null source fails before any GL call.
    bool loadString(const char* vertexSource, const char* fragmentSource, const char* preamble);
    // Compiles both stages written once for both GL profiles, each prefixed with the build's
    // prelude (gfx/ShaderPrelude.h), then links; failures as for loadString.
    bool loadPortable(const char* vertexSource, const char* fragmentSource);
    // Compiles both stages from shader files with their includes expanded, then links.
    bool load(const char* vertexFile, const char* fragmentFile);
    // Compiles `source` into the shader object `shader`; the info log goes to debugPrint.
    bool compileShader(unsigned int shader, const char* source);
    // Creates the program object, attaches both shaders and links them.
    bool link();

    // Makes the program current and forgets the recorded textures; always true.
    bool bind();
    // Unbinds every recorded texture (their units end disabled and empty, unit 0 active), then
    // returns to the fixed-function pipeline.
    void unbind();

    // Location of the active uniform `name` (as the shader text writes it), -1 when the program
    // has none of that name.
    int getUniformLocation(const char* name);
    // Setters for the current program: false, without any glUniform call, when the uniform is
    // missing or was removed by the compiler.
    bool setInt(const char* name, int value);
    bool setFloat(const char* name, float value);
    bool setVec2(const char* name, const float* values);
    bool setVec3(const char* name, const float* values);
    bool setVec4(const char* name, const float* values);
    bool setFloatArray(const char* name, const float* values, int count);
    // Column-major, untransposed, as GL expects.
    bool setMatrix4x4(const char* name, const float* matrix);
    bool setMatrix4x4Array(const char* name, const float* matrices, int count);
    // Binds `texture` to `unit` (that unit stays active), records it for unbind and points the
    // sampler `name` at the unit. A missing sampler or a null texture: false, nothing bound or
    // recorded.
    bool setTexture(const char* name, Texture* texture, int unit);
    // Not implemented: always false, no GL call.
    bool setBool(const char* name, bool value);
    bool setValue(const char* name, void* data, int count);

    // Deletes the shader and program objects and sets their names to 0.
    void release();

    // Reads shader file `path` and expands its `#include "name"` directives into `out`, which
    // begins with the version line.
    static bool createShaderString(std::string& out, const char* path);
    // Writes a header of string constants holding the expanded texts of the given files (either
    // may be null); with `suffix` the constants' names end in "Vert" and "Frag".
    static bool createHeader(const char* headerFile, const char* vertexFile, const char* fragmentFile,
                             bool suffix);

    // Textures bound by setTexture since the last bind, in order; not owned, may repeat.
    std::vector<Texture*> boundTextures;
    unsigned int vertexShaderId = 0;
    unsigned int fragmentShaderId = 0;
    unsigned int programId = 0;

private:
    bool compileAndLink(const std::string& vertexText, const std::string& fragmentText);
};

}  // namespace RAVav
