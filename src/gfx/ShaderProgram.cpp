/*
 * Turns a pair of GLSL stage texts into a linked GL program and feeds its uniforms. The three
 * loaders differ in where the text comes from and what is put in front of it; each compiles the
 * vertex stage, then the fragment stage, then links, and stops at the first failure. The setters
 * look names up in programId but write to whichever program is current, so the working order is
 * load, bind, set, draw, unbind. boundTextures carries the textures from setTexture to unbind.
 */
#include "gfx/ShaderProgram.h"

#include "gfx/GLEntryPoints.h"

#include <cstring>

#include "gfx/Drawing.h"
#include "gfx/ShaderPrelude.h"
#include "gfx/ShaderSources.h"
#include "gfx/Texture.h"
#include "util/Debug.h"

namespace RAVav {

namespace {

// GLSL wants the version directive ahead of other code, so a leading one is cut off and put back
// before the preamble: prefix + "X" with preamble "P" becomes prefix + "P\nX". The match covers
// all 14 characters of the prefix, its empty line included.
std::string stageText(const char* source, const char* preamble) {
    // Texts from createShaderString and generated headers bring their own version line; a second
    // one would not compile.
    const size_t prefixLength = std::strlen(shaderVersionPrefix);
    if (std::strncmp(source, shaderVersionPrefix, prefixLength) == 0) source += prefixLength;

    std::string text = shaderVersionPrefix;
    if (preamble) {
        text += preamble;
        text += "\n";
    }
    text += source;
    return text;
}

}  // namespace

ShaderProgram::ShaderProgram() = default;

ShaderProgram::~ShaderProgram() { release(); }

bool ShaderProgram::loadString(const char* vertexSource, const char* fragmentSource, const char* preamble) {
    if (!vertexSource || !fragmentSource) return false;
    return compileAndLink(stageText(vertexSource, preamble), stageText(fragmentSource, preamble));
}

bool ShaderProgram::loadPortable(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) return false;
    return compileAndLink(std::string(shaderPrelude(false)) + vertexSource,
                          std::string(shaderPrelude(true)) + fragmentSource);
}

bool ShaderProgram::compileAndLink(const std::string& vertexText, const std::string& fragmentText) {
    // The id is stored before compiling, so that release can still find and delete the object
    // after a failure.
    vertexShaderId = glCreateShader(GL_VERTEX_SHADER);
    if (!compileShader(vertexShaderId, vertexText.c_str())) return false;
    fragmentShaderId = glCreateShader(GL_FRAGMENT_SHADER);
    if (!compileShader(fragmentShaderId, fragmentText.c_str())) return false;
    return link();
}

bool ShaderProgram::load(const char* vertexFile, const char* fragmentFile) {
    // One buffer serves both stages because createShaderString assigns it afresh once the file is
    // read. Its text already starts with the version line, so it goes to GL without stageText. The
    // fragment file is not opened until the vertex stage has compiled.
    std::string text;
    vertexShaderId = glCreateShader(GL_VERTEX_SHADER);
    if (!createShaderString(text, vertexFile) || !compileShader(vertexShaderId, text.c_str())) return false;
    fragmentShaderId = glCreateShader(GL_FRAGMENT_SHADER);
    if (!createShaderString(text, fragmentFile) || !compileShader(fragmentShaderId, text.c_str())) return false;
    return link();
}

bool ShaderProgram::compileShader(unsigned int shader, const char* source) {
    const GLint length = static_cast<GLint>(std::strlen(source));
    glShaderSource(shader, 1, &source, &length);
    glCompileShader(shader);

    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength < 0) logLength = 0;
    // GL's length counts the terminating null and is 0 when there is no log. The extra byte keeps
    // the buffer from being empty, so log.back() is valid at length 0.
    std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
    glGetShaderInfoLog(shader, logLength + 1, nullptr, log.data());
    log.back() = '\0';
    // Printed after a successful compile too, as drivers may leave warnings in the log.
    QV::debugPrint("shader log: %s\n", log.data());

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    return compiled != 0;
}

bool ShaderProgram::link() {
    programId = glCreateProgram();
    glAttachShader(programId, vertexShaderId);
    glAttachShader(programId, fragmentShaderId);
    glLinkProgram(programId);

    GLint linked = 0;
    glGetProgramiv(programId, GL_LINK_STATUS, &linked);
    if (linked) return true;

    // A longer log is cut to 1023 characters and the terminating null.
    char log[1024] = {};
    GLsizei length = 0;
    glGetProgramInfoLog(programId, sizeof log, &length, log);
    QV::debugPrint("GLSL Shader linker error:%s\n", log);
    return false;
}

bool ShaderProgram::bind() {
    drawing::useProgram(programId);
    // Only forgets the textures: those set since an earlier bind stay on their units unless unbind
    // ran before this.
    boundTextures.clear();
    return true;
}

void ShaderProgram::unbind() {
    for (Texture* texture : boundTextures) texture->unbind();
    boundTextures.clear();
    drawing::useBuiltInProgram();
}

int ShaderProgram::getUniformLocation(const char* name) {
    return glGetUniformLocation(programId, uniformNameInProgram(name));
}

bool ShaderProgram::setInt(const char* name, int value) {
    const int location = getUniformLocation(name);
    if (location == -1) return false;
    // glUniform calls write to the current program while the location comes from programId, so
    // bind has to come first. The same holds for the other setters.
    glUniform1i(location, value);
    return true;
}

bool ShaderProgram::setFloat(const char* name, float value) {
    const int location = getUniformLocation(name);
    if (location == -1) return false;
    glUniform1f(location, value);
    return true;
}

bool ShaderProgram::setVec2(const char* name, const float* values) {
    const int location = getUniformLocation(name);
    if (location == -1) return false;
    glUniform2f(location, values[0], values[1]);
    return true;
}

bool ShaderProgram::setVec3(const char* name, const float* values) {
    const int location = getUniformLocation(name);
    if (location == -1) return false;
    glUniform3f(location, values[0], values[1], values[2]);
    return true;
}

bool ShaderProgram::setVec4(const char* name, const float* values) {
    const int location = getUniformLocation(name);
    if (location == -1) return false;
    glUniform4f(location, values[0], values[1], values[2], values[3]);
    return true;
}

bool ShaderProgram::setFloatArray(const char* name, const float* values, int count) {
    const int location = getUniformLocation(name);
    if (location == -1) return false;
    // count is the number of array elements, so values must hold that many floats.
    glUniform1fv(location, count, values);
    return true;
}

bool ShaderProgram::setMatrix4x4(const char* name, const float* matrix) {
    return setMatrix4x4Array(name, matrix, 1);
}

bool ShaderProgram::setMatrix4x4Array(const char* name, const float* matrices, int count) {
    const int location = getUniformLocation(name);
    if (location == -1) return false;
    // count is in matrices: values for 3 of them are 48 floats.
    glUniformMatrix4fv(location, count, GL_FALSE, matrices);
    return true;
}

bool ShaderProgram::setTexture(const char* name, Texture* texture, int unit) {
    const int location = getUniformLocation(name);
    if (location == -1 || !texture) return false;
    texture->bind(unit);
    boundTextures.push_back(texture);
    // The sampler takes the plain unit number, 2 for unit 2, not GL_TEXTURE2.
    glUniform1i(location, unit);
    return true;
}

bool ShaderProgram::setBool(const char*, bool) {
    QV::debugPrint("unimplemented!\n");
    return false;
}

bool ShaderProgram::setValue(const char*, void*, int) {
    QV::debugPrint("unimplemented!\n");
    return false;
}

// Shaders still attached to the program are only marked by glDeleteShader; GL frees them once the
// program goes. Zeroed ids make a second call, such as the destructor's after an explicit release,
// do nothing.
void ShaderProgram::release() {
    if (vertexShaderId) {
        glDeleteShader(vertexShaderId);
        vertexShaderId = 0;
    }
    if (fragmentShaderId) {
        glDeleteShader(fragmentShaderId);
        fragmentShaderId = 0;
    }
    if (programId) {
        glDeleteProgram(programId);
        programId = 0;
    }
}

}  // namespace RAVav
