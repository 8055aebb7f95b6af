#pragma once
// A desktop OpenGL context without display or GPU, of the compatibility profile or OpenGL 4.1
// core: Mesa's EGL surfaceless platform (HeadlessGLContext.cpp), or on Windows the WGL context
// of a hidden window (HeadlessGLContextWindows.cpp). Without a size the context has no default
// framebuffer to draw into and all drawing goes into framebuffer objects; with a size it gets an
// RGBA8 + depth surface, so that framebuffer 0 behaves like a host's window.
#include <string>

namespace headless {

enum class GLProfile {
    Compatibility,  // the highest version the driver offers, fixed function included
    Core,           // OpenGL 4.1 core profile, forward compatible, as FFGL 2 hosts give
};

// "compatibility" or "core 4.1", for messages.
const char* profileName(GLProfile profile);

class HeadlessGLContext {
public:
    HeadlessGLContext() = default;
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // Creates the context (with a pbuffer surface when width and height are positive) and
    // makes it current on this thread. Answers false with error() set on failure.
    bool create(int width = 0, int height = 0, GLProfile profile = GLProfile::Compatibility);
    // Makes this context current again (after another one was).
    bool makeCurrent();
    // Unbinds and destroys the context and its surface; safe to call twice.
    void destroy();

    bool isValid() const { return context != nullptr; }
    bool hasSurface() const { return surface != nullptr; }
    const std::string& error() const { return lastError; }

private:
    bool fail(const std::string& what);
    // Windows: swaps the legacy context just made for an OpenGL 4.1 core one.
    bool replaceWithCoreContext();

    void* display = nullptr;
    void* context = nullptr;
    void* surface = nullptr;
    // Windows: the hidden window whose device context is `display`; unused by EGL.
    [[maybe_unused]] void* window = nullptr;
    std::string lastError;
};

}  // namespace headless
