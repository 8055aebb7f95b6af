#pragma once
// One instance of a Frostmirth module drawing into a host framebuffer of one size over a test
// pattern, and beside it the floor of any effect at that size: the same host drawing only its
// input texture into that framebuffer. Every frame ends with glFinish, so that the driver's
// deferred rasterisation is part of the frame.
#include <memory>
#include <vector>

#include "BenchHost.h"
#include "FrameCensus.h"
#include "ffglhost/PluginInstance.h"

class FrameRig {
public:
    // Frames after instantiating in which the driver builds the program variants it needs.
    static constexpr int settlingFrames = 3;

    FrameRig(BenchHost& host, int width, int height);
    FrameRig(const FrameRig&) = delete;
    FrameRig& operator=(const FrameRig&) = delete;

    // The host's context current, its surfaces of the rig's size and a live instance that has drawn its settling frames
    // (the first of which runs the simulation's start-up warm-up); false if any is missing.
    bool start();
    // FF_INSTANTIATEGL of a new instance in place of the live one (de-instantiated first),
    // with the adapter's viewport lines silenced; nothing drawn.
    bool instantiate();
    bool settle();
    void deinstantiate();

    // The next frame on the clock, as the host's session sends it (for FFGL 2 the beat before
    // FF_PROCESSOPENGL and the parameter events taken after it) into the host framebuffer,
    // then glFinish.
    bool frame();
    // The same, with the GL calls and allocations of the frame's calls counted.
    FrameCensus countedFrame(bool& drawn);
    // The floor (BenchHost::drawFloor) at the rig's size. The clock does not move.
    void floor();
    // The floor of the runs before: identity matrices and the input drawn as one textured quad
    // with fixed function (ffglhost::drawInputOnly), then glFinish; compatibility profile only.
    void fixedFunctionFloor();

    // The event "shake" pressed (before a frame) and released (after it), as a host's button.
    bool pressShake();
    bool releaseShake();
    // A full snowfall at rest: a shake, its warm-up frame (about a thousand flakes), then the
    // clock moved past the shake's 2.5 s so that nothing spawns and nothing jitters any more.
    // Every flake stays in the picture for the next 15 s of frames.
    bool startSnowfall();

    const BenchModule& module() const { return host.module(); }
    int width() const { return outputWidth; }
    int height() const { return outputHeight; }

private:
    bool process();

    BenchHost& host;
    int outputWidth;
    int outputHeight;
    HostSurfaces* surfaces = nullptr;
    std::unique_ptr<ffglhost::PluginInstance> instance;
    std::vector<FFGLTextureStruct> inputRecords;
};

// One instance's shake and snowfall at 1920x1080 before any measurement, so that the driver has
// built every program variant the frames use, in this process and in its shader cache on disk
// (the first build costs far more than any frame; the FFGL 2 module's programs are new in each
// instance, and the driver finds their variants there again).
bool warmUpDriver(BenchHost& host);
