#pragma once
// The host side of every plug-in benchmark for one module of the table (BenchModules.h): a
// headless GL context of the module's profile, the module loaded and opened the way its hosts
// open it (an FFGL 1.5 module as host profile 2 does, an FFGL 2 module as FFGL 2 hosts do), and
// the session's virtual wall clock, which moves only when a frame is drawn, so that the
// plug-in's animation follows the frame count rather than the speed of this machine.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "BenchModules.h"
#include "HeadlessGLContext.h"
#include "check/CoreInputDraw.h"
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

    // Unloads the plug-in, deletes the surfaces and the floor's program, then destroys the
    // context.
    ~BenchHost();

    // Creates the context (current on this thread), loads the module, opens the plug-in and
    // builds the floor's program; false with error() set otherwise. Every host of the process
    // switches the virtual clock on at the same start.
    bool open(const BenchModule& module);
    const std::string& error() const { return lastError; }
    const BenchModule& module() const { return *benchModule; }
    // Makes this host's context current again (after another host's was).
    bool makeCurrent();

    ffglhost::PluginLibrary& library() { return plugin; }
    ffglhost::HostSession& session() { return *hostSession; }
    // The number of the event "shake".
    FFUInt32 shakeParameter() const { return shakeNumber; }
    // The surfaces of that size, made on first use and kept for the life of the host: the
    // plug-in's graphics layer remembers the last host framebuffer it drew into across
    // instances and binds it again while a new instance initialises, so a host framebuffer
    // must not be deleted while the plug-in is loaded. Null when they cannot be made.
    HostSurfaces* surfaces(int width, int height);
    // The floor of any effect, drawn the same way in either profile: `surfaces`' target bound
    // with its viewport and its input drawn over it by one program and vertex array object,
    // then glFinish. Leaves program 0, vertex array 0, unit 0 active and texture 0 bound.
    void drawFloor(const HostSurfaces& surfaces) const { floorDraw.draw(surfaces.target, surfaces.input); }
    // GL_RENDERER and GL_VERSION of the context.
    std::string renderer() const;
    std::string version() const;

private:
    static constexpr int windowSize = 64;

    bool fail(const std::string& what);

    const BenchModule* benchModule = nullptr;
    headless::HeadlessGLContext context;
    ffglhost::CoreInputDraw floorDraw;
    std::map<std::pair<int, int>, std::unique_ptr<HostSurfaces>> surfacesBySize;
    ffglhost::PluginLibrary plugin;
    std::unique_ptr<ffglhost::HostSession> hostSession;
    FFUInt32 shakeNumber = 0;
    std::string lastError;
};
