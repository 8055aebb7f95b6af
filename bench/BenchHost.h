#pragma once
// The host side of every plug-in benchmark in one process: a headless GL context, Frostmirth.so
// loaded and opened the way host profile 2 opens a plug-in, and the session's virtual wall
// clock, which moves only when a frame is drawn, so that the plug-in's animation follows the
// frame count rather than the speed of this machine.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "HeadlessGLContext.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/PluginLibrary.h"

// A host framebuffer and an input texture (the test pattern) of one size.
struct HostSurfaces {
    ffglhost::HostTexture input;
    ffglhost::HostFramebuffer target;
};

class BenchHost {
public:
    static constexpr double framesPerSecond = 60.0;

    // Unloads the plug-in, then destroys the context.
    ~BenchHost();

    // Creates the context (current on this thread), loads `modulePath` and opens the plug-in;
    // false with error() set otherwise.
    bool open(const std::string& modulePath);
    const std::string& error() const { return lastError; }

    ffglhost::PluginLibrary& library() { return plugin; }
    ffglhost::HostSession& session() { return *hostSession; }
    // The number of the event "shake".
    FFUInt32 shakeParameter() const { return shakeNumber; }
    // The surfaces of that size, made on first use and kept for the life of the host: the
    // plug-in's graphics layer remembers the last host framebuffer it drew into across
    // instances and binds it again while a new instance initialises, so a host framebuffer
    // must not be deleted while the plug-in is loaded. Null when they cannot be made.
    HostSurfaces* surfaces(int width, int height);
    // GL_RENDERER of the context.
    std::string renderer() const;

private:
    static constexpr int windowSize = 64;

    headless::HeadlessGLContext context;
    ffglhost::PluginLibrary plugin;
    std::unique_ptr<ffglhost::HostSession> hostSession;
    std::map<std::pair<int, int>, std::unique_ptr<HostSurfaces>> surfacesBySize;
    FFUInt32 shakeNumber = 0;
    std::string lastError;
};

// Frostmirth.so of this build.
const char* frostmirthModulePath();
