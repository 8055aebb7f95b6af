#pragma once
// One of the effect's modules run as a host of its generation runs it, in a headless context of
// its own (compatibility for the FFGL 1.5 module, OpenGL 4.1 core for the FFGL 2 one) or in one
// it is given, so that both can be loaded in one process and driven frame by frame side by side.
//
// The scene draws its snow and jitter from the C runtime's rand(), one generator per process:
// each run keeps a generator state of its own, switched in around its calls, so that every
// module draws the numbers it would draw in a process alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessGLContext.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/Image.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace modulestest {

// The size of every run's context surface: framebuffer 0 is drawn into at up to this size.
constexpr int kSurfaceWidth = 1920;
constexpr int kSurfaceHeight = 1080;
constexpr double kFramesPerSecond = 30.0;

struct RunSetup {
    int width;
    int height;
    bool paddedInput;   // input storage padded to powers of two
    bool windowSystem;  // HostFBO 0: the context's own surface
};

// The virtual wall clock that every run in the process reads, on for the guard's life and moved
// on by one frame interval with each step, before the runs draw that frame.
class SharedClock {
public:
    SharedClock();
    ~SharedClock();
    SharedClock(const SharedClock&) = delete;
    SharedClock& operator=(const SharedClock&) = delete;
    void step();
};

class ModuleRun {
public:
    // With `sharedContext` the run draws in that context (a host's one context for every
    // plug-in) instead of one of its own.
    explicit ModuleRun(headless::HeadlessGLContext* sharedContext = nullptr);
    ~ModuleRun();
    ModuleRun(const ModuleRun&) = delete;
    ModuleRun& operator=(const ModuleRun&) = delete;

    // Loads the module, opens it as a host of its generation does (FFGL 1.5: host profile 2;
    // FFGL 2: the FFGL 2 host) and instantiates it over `setup`'s viewport with `input`. False
    // (with error()) when any step fails.
    bool start(const std::string& modulePath, const RunSetup& setup, const ffglhost::Image& input);
    // The next frame at the clock's time, the shake pressed in it or released.
    bool frame();
    bool frameWithShake(bool pressed);
    ffglhost::Image picture();
    // De-instantiates and unloads; the context stays.
    void stop();

    ffglhost::PluginLibrary& library() { return plugin; }
    const std::string& error() const { return lastError; }

private:
    bool fail(const std::string& what);
    // Makes the run's context current and its generator state the runtime's; leave() gives the
    // runtime back the state it had.
    void enter();
    void leave();

    headless::HeadlessGLContext ownContext;
    headless::HeadlessGLContext& gl;
    ffglhost::PluginLibrary plugin;
    std::unique_ptr<ffglhost::HostSession> session;
    std::unique_ptr<ffglhost::PluginInstance> instance;
    ffglhost::HostTexture input;
    ffglhost::HostFramebuffer target;
    char randomState[128];
    char* outsideState = nullptr;
    std::string lastError;
};

}  // namespace modulestest
