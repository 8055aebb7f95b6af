#pragma once
// The error messages of GL's debug output (GL_KHR_debug) while it runs: what a driver says of
// a plug-in's calls beyond glGetError's one code. Needs the GL context current; one log at a
// time per process.
#include <string>
#include <vector>

namespace ffglhost {

class GLDebugLog {
public:
    GLDebugLog() = default;
    // Stops a log still running.
    ~GLDebugLog();
    GLDebugLog(const GLDebugLog&) = delete;
    GLDebugLog& operator=(const GLDebugLog&) = delete;

    // Turns synchronous debug output on with this log's callback; false (nothing changed) when
    // the context lacks GL_KHR_debug.
    bool start();
    // Turns debug output off and the callback away.
    void stop();

    const std::vector<std::string>& errors() const { return messages; }
    // The first errors, one a line, with a count of the rest.
    std::string errorText() const;

private:
    bool running = false;
    std::vector<std::string> messages;
};

}  // namespace ffglhost
