// ffgl-host render: frames of the plug-in over a picture, a video or the test pattern, at a
// fixed frame rate on the virtual clock (or paced by the wall clock), with parameters set and
// events fired at given times, written as PNG files, a video and a contact sheet.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "Commands.h"
#include "FrameSource.h"
#include "Interruption.h"
#include "RenderOutputs.h"
#include "RenderSchedule.h"
#include "ToolSetup.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/ParameterSchedule.h"
#include "ffglhost/PluginInstance.h"
#include "media/ProgressReporter.h"

namespace ffglhost {

namespace {

constexpr double defaultFramesPerSecond = 30.0;
constexpr double defaultDurationSeconds = 5.0;

// What the run is: its size, rate and length, once the input is known.
struct RunShape {
    int width = 0;
    int height = 0;
    double framesPerSecond = defaultFramesPerSecond;
    int frames = 0;          // 0: until the video ends
    int expectedFrames = 0;  // for the progress and the sheet; 0: not known
};

bool shapeRun(const Options& options, const FrameSource& source, RunShape& shape) {
    shape.width = options.width > 0 ? options.width : source.width();
    shape.height = options.height > 0 ? options.height : source.height();
    if (shape.width <= 0 || shape.height <= 0) {
        complain("without an input render needs --size");
        return false;
    }
    if (options.framesPerSecond > 0.0) shape.framesPerSecond = options.framesPerSecond;
    else if (source.frameRate() > 0.0) shape.framesPerSecond = source.frameRate();
    if (options.frames > 0) shape.frames = options.frames;
    else if (options.durationSeconds > 0.0 || source.kind() != FrameSource::Kind::Video)
        shape.frames = std::max(1, static_cast<int>(std::lround(
            (options.durationSeconds > 0.0 ? options.durationSeconds : defaultDurationSeconds) *
            shape.framesPerSecond)));
    // A video gives one of its frames per frame, whatever the rate of the run.
    const double videoRate = source.frameRate() > 0.0 ? source.frameRate() : shape.framesPerSecond;
    shape.expectedFrames =
        shape.frames > 0 ? shape.frames : static_cast<int>(std::lround(source.duration() * videoRate));
    return true;
}

std::string sheetTitle(const PluginDescription& plugin, const FrameSource& source,
                       const RunShape& shape, const Options& options) {
    char text[256];
    std::snprintf(text, sizeof text, "%s over %s  \xc2\xb7  %dx%d at %g fps", plugin.name.c_str(),
                  source.name().c_str(), shape.width, shape.height, shape.framesPerSecond);
    std::string title = text;
    for (const EventFiring& event : options.events) {
        std::snprintf(text, sizeof text, "  \xc2\xb7  %s at %g s", event.name.c_str(), event.seconds);
        title += text;
    }
    return title;
}

// Sleeps until frame `index` (from 1) is due: index - 1 frame intervals after the first.
class WallClockPacer {
public:
    explicit WallClockPacer(double framesPerSecond) : interval(1.0 / framesPerSecond) {}
    void waitFor(int index) const {
        std::this_thread::sleep_until(start + std::chrono::duration<double>(interval * (index - 1)));
    }

private:
    double interval;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// The GL side of a render: context, host framebuffer, input texture and the live instance.
struct Stage {
    headless::HeadlessGLContext context;
    HostFramebuffer framebuffer;
    HostTexture input;
    std::vector<const HostTexture*> inputs;
    std::unique_ptr<PluginInstance> instance;
};

bool buildStage(const Options& options, const RunShape& shape, const FrameSource& source,
                HostSession& session, PluginLibrary& library, Stage& stage) {
    if (!makeContext(stage.context, shape.width, shape.height, options.windowFramebuffer)) return false;
    if (!source.frame().isEmpty()) {
        if (!session.makeInputTexture(stage.input, source.frame())) {
            complain("cannot make the input texture");
            return false;
        }
        stage.inputs.push_back(&stage.input);
    }
    if (!stage.framebuffer.create(shape.width, shape.height, options.windowFramebuffer)) {
        complain("cannot make the host framebuffer");
        return false;
    }
    stage.instance = std::make_unique<PluginInstance>(library);
    const FFGLViewportStruct viewport = {0, 0, static_cast<FFUInt32>(shape.width),
                                         static_cast<FFUInt32>(shape.height)};
    return session.instantiate(*stage.instance, viewport);
}

void printWritten(const RenderOutputs& outputs) {
    for (const std::string& file : outputs.written()) std::fprintf(stderr, "wrote %s\n", file.c_str());
}

}  // namespace

int runRender(const Options& options) {
    FrameSource source;
    std::string error;
    if (!source.open(options.inputPath, options.noInput, options.width, options.height, error)) {
        complain(error);
        return 1;
    }
    RunShape shape;
    if (!shapeRun(options, source, shape)) return 1;

    PluginLibrary library;
    if (!loadPlugin(library, options.pluginPath)) return 1;
    HostSession session(library, *hostProfile(options.hostProfile), shape.framesPerSecond,
                        !options.realtime);
    if (!session.open() || !checkFfglSupport(library)) return 1;
    ParameterSchedule schedule;
    if (!buildSchedule(options, shape.framesPerSecond, session.description(), schedule)) return 1;

    RenderOutputs outputs;
    if (!outputs.open(options, shape.width, shape.height, shape.framesPerSecond, shape.expectedFrames,
                      sheetTitle(session.description(), source, shape, options))) {
        complain(outputs.error());
        return 1;
    }
    Stage stage;
    if (!buildStage(options, shape, source, session, library, stage)) return 1;

    catchInterruptions();
    ffglmedia::ProgressReporter progress(shape.expectedFrames);
    const WallClockPacer pacer(shape.framesPerSecond);
    bool written = true;
    int frame = 1;
    for (; (shape.frames == 0 || frame <= shape.frames) && !wasInterrupted(); ++frame) {
        if (options.realtime) pacer.waitFor(frame);
        session.advanceFrame();
        if (!source.advance(session.currentTime())) break;
        if (source.frameChanged() && !stage.input.update(source.frame())) {
            complain("cannot update the input texture");
            written = false;
            break;
        }
        schedule.applyUntil(*stage.instance, session.currentTime());
        stage.framebuffer.clear(0.0f, 0.0f, 0.0f, 0.0f);
        session.processFrame(*stage.instance, stage.inputs, stage.framebuffer);
        if (outputs.wantsFrames() && !outputs.write(frame, stage.framebuffer.read())) {
            written = false;
            break;
        }
        progress.frameDone();
    }
    const int framesRun = frame - 1;
    stage.instance.reset();
    progress.finish();
    if (!source.error().empty()) {
        complain(source.error());
        written = false;
    }
    if (!outputs.finish() || !outputs.error().empty()) {
        complain(outputs.error());
        written = false;
    }
    printWritten(outputs);
    library.unload();
    if (wasInterrupted()) {
        complain("interrupted after " + std::to_string(framesRun) + " frames");
        return 130;
    }
    return written && library.failures().empty() ? 0 : 1;
}

}  // namespace ffglhost
