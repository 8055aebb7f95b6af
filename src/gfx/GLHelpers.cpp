/*
 * Answers questions about the current GL context and does small chores: creating a buffer object,
 * taking an error, checking a framebuffer. Whatever differs between the two GL profiles is asked
 * of RAVav::profile, so this code is the same for both. Extension queries run through a cache
 * keyed by context handle and guarded by a mutex; a miss splits the profile's space-separated text
 * into tokens.
 */
#include "gfx/GLHelpers.h"

#include "gfx/CurrentGLContext.h"
#include "gfx/GLProfile.h"
#include "util/Debug.h"

#include "gfx/GLEntryPoints.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

int glVersion = 1;

// Compares whole tokens, so in "GL_EXT_abc GL_EXT_ab" the name "GL_EXT_ab" matches only the second
// one, where a plain substring search would stop inside the first. A null or empty list holds
// nothing.
bool listsToken(const char* text, const std::string& name) {
    if (!text) return false;
    for (const char* token = text; *token;) {
        const char* end = std::strchr(token, ' ');
        const size_t length = end ? static_cast<size_t>(end - token) : std::strlen(token);
        if (length == name.size() && std::strncmp(token, name.c_str(), length) == 0) return true;
        // No further space means that this was the last token; there is no end to step past.
        if (!end) break;
        token = end + 1;
    }
    return false;
}

}  // namespace

int qvGLVersion() { return glVersion; }

void qvSetGLVersion(int version) { glVersion = version; }

bool qvGLExtension(const std::string& name) {
    // Each context's extension text, read at its first query, and every answer given in it; they
    // live until the process ends.
    struct ContextExtensions {
        std::string text;
        std::map<std::string, bool> answers;
    };
    static std::mutex mutex;
    static std::map<const void*, ContextExtensions> contexts;
    // Held until the return, so that two threads asking at once neither change the maps together
    // nor read one context's text twice.
    const std::lock_guard<std::mutex> lock(mutex);
    const void* const context = RAVav::currentGLContext();
    auto found = contexts.find(context);
    if (found == contexts.end()) found = contexts.emplace(context, ContextExtensions{RAVav::profile::extensionText(), {}}).first;
    ContextExtensions& extensions = found->second;
    const auto known = extensions.answers.find(name);
    if (known != extensions.answers.end()) return known->second;
    const bool listed = listsToken(extensions.text.c_str(), name);
    // Absent extensions are kept as well, so a repeated miss costs a map lookup and not another
    // scan.
    extensions.answers.emplace(name, listed);
    return listed;
}

bool qvAreNonPowerOfTwoTexturesSupported() { return RAVav::profile::nonPowerOfTwoTextures(); }

GLuint qvCreateVBO(const void* data, int size, GLenum target, GLenum usage) {
    GLuint id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(target, id);
    glBufferData(target, size, data, usage);
    GLint storedSize = 0;
    // glBufferData returns no result, so success is judged by the size that GL reports back. When
    // the allocation failed the sizes differ, and the name is deleted and returned as 0.
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &storedSize);
    if (storedSize != size) {
        glDeleteBuffers(1, &id);
        QV::debugPrint("VBO creation error: data size mismatch\n");
        id = 0;
    }
    glBindBuffer(target, 0);
    return id;
}

bool qvGetGLError() {
    // Each call to glGetError hands out one recorded flag and resets it, so a caller that wants
    // them all repeats this function until it answers false.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return false;
    QV::debugPrint("GL ERROR %d %s", static_cast<int>(error), RAVav::profile::errorText(error));
    return true;
}

bool qvCheckFramebufferStatus() {
    switch (RAVav::profile::checkFramebufferStatus(GL_FRAMEBUFFER_EXT)) {
    case GL_FRAMEBUFFER_COMPLETE_EXT:
        return true;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
        QV::debugPrint("GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT!");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
        QV::debugPrint("GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT!");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
        QV::debugPrint("GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT!");
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT:
        QV::debugPrint("GL_FRAMEBUFFER_UNSUPPORTED!");
        break;
    default:
        QV::debugPrint("Unknown GL_FRAMEBUFFER error!");
        break;
    }
    return false;
}
