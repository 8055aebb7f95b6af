/*
 * Gathers the error messages of GL's debug output from start to stop, for errorText to turn into
 * report lines. GL holds a pointer to this log's list meanwhile, so the context must still be
 * current when stop or the destructor takes the callback away. The messages outlast stop, until
 * the next start that succeeds.
 */
#include "check/GLDebugLog.h"

#include "gfx/GLEntryPoints.h"

#include <cstring>

namespace ffglhost {

namespace {

constexpr size_t errorsShown = 5;

bool contextHasDebugOutput() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (name != nullptr && std::strcmp(name, "GL_KHR_debug") == 0) return true;
    }
    glGetError();
    return false;
}

void GLAPIENTRY collect(GLenum, GLenum type, GLuint, GLenum, GLsizei length, const GLchar* message, const void* log) {
    if (type != GL_DEBUG_TYPE_ERROR || message == nullptr) return;
    static_cast<std::vector<std::string>*>(const_cast<void*>(log))
        ->push_back(length >= 0 ? std::string(message, size_t(length)) : std::string(message));
}

}  // namespace

GLDebugLog::~GLDebugLog() {
    stop();
}

bool GLDebugLog::start() {
    if (running || !contextHasDebugOutput()) return running;
    messages.clear();
    glDebugMessageCallback(collect, &messages);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the GL call at fault, on its thread, so the list
    // needs no lock.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    running = true;
    return true;
}

void GLDebugLog::stop() {
    if (!running) return;
    glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDisable(GL_DEBUG_OUTPUT);
    glDebugMessageCallback(nullptr, nullptr);
    running = false;
}

std::string GLDebugLog::errorText() const {
    std::string text;
    for (size_t i = 0; i < messages.size() && i < errorsShown; ++i) text += messages[i] + "\n";
    // The number is the total: eight messages give five lines and "(8 in all)".
    if (messages.size() > errorsShown) text += "(" + std::to_string(messages.size()) + " in all)\n";
    return text;
}

}  // namespace ffglhost
