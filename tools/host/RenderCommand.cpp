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
#include "FrameDelivery.h"
#include "FrameSource.h"
#include "InputSlots.h"
#include "Interruption.h"
#include "PluginChain.h"
#include "RenderOutputs.h"
#include "RenderSchedule.h"
#include "ToolSetup.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/ParameterEvents.h"
#include "ffglhost/ParameterSchedule.h"
#include "ffglhost/PluginInstance.h"
#include "media/ProgressReporter.h"
#include "media/RenderBounds.h"

namespace ffglhost {

namespace {

constexpr double defaultFramesPerSecond = 30.0;
constexpr double defaultDurationSeconds = 5.0;
// Test-pattern frames drawn ahead on worker threads: a full-HD pattern takes about as long to
// draw on the CPU as the plug-in's frame.
constexpr int patternFramesAhead = 3;

// What the run is: its size, rate and length, once the inputs are known.
struct RunShape {
    int width = 0;
    int height = 0;
    double framesPerSecond = defaultFramesPerSecond;
    int frames = 0;          // 0: until the video ends
    int expectedFrames = 0;  // for the progress and the sheet; 0: not known
    int longestRun = 0;      // the frames of the longest run the tool renders, at this rate
};

// The first video among the inputs, which sets the rate and length of a run that does not.
const FrameSource* firstVideo(const std::vector<std::unique_ptr<FrameSource>>& sources) {
    for (const auto& source : sources)
        if (source->kind() == FrameSource::Kind::Video) return source.get();
    return nullptr;
}

// False, with the reason said, for a run longer than the tool renders.
bool shapeRun(const Options& options, const std::vector<std::unique_ptr<FrameSource>>& sources,
              RunShape& shape) {
    const FrameSource* video = firstVideo(sources);
    if (options.framesPerSecond > 0.0) shape.framesPerSecond = options.framesPerSecond;
    else if (video != nullptr && video->frameRate() > 0.0) shape.framesPerSecond = video->frameRate();
    if (options.frames > 0) shape.frames = options.frames;
    else if (options.durationSeconds > 0.0 || video == nullptr)
        shape.frames = std::max(1, static_cast<int>(std::lround(
            (options.durationSeconds > 0.0 ? options.durationSeconds : defaultDurationSeconds) *
            shape.framesPerSecond)));
    // A video at another rate is resampled to the run's: its length stays.
    shape.expectedFrames = shape.frames > 0 ? shape.frames
                                            : static_cast<int>(std::lround(video->duration() * shape.framesPerSecond));
    shape.longestRun = static_cast<int>(std::floor(ffglmedia::longestRunSeconds * shape.framesPerSecond));
    if (shape.frames <= shape.longestRun) return true;
    char text[200];
    std::snprintf(text, sizeof text, "%d frames at %g frames a second last %.1f hours: a run of at most 24 hours is rendered",
                  shape.frames, shape.framesPerSecond, shape.frames / shape.framesPerSecond / 3600);
    complain(text);
    return false;
}

// A video that ends before its header said may be damaged or cut short: worth a word.
void warnOfShortVideo(const std::vector<std::unique_ptr<FrameSource>>& sources, const RunShape& shape,
                      int framesRun) {
    const FrameSource* video = firstVideo(sources);
    if (video == nullptr || shape.frames > 0 || video->duration() <= 0 || framesRun + 1 >= shape.expectedFrames)
        return;
    char text[320];
    std::snprintf(text, sizeof text,
                  "warning: %s gave %d frames where its header promises %d (%g s): the file may be cut short",
                  video->name().c_str(), framesRun, shape.expectedFrames, video->duration());
    complain(text);
}

// The inputs, one per slot: the first decides the size of the run when --size does not; the
// others come at that size (pictures at their own).
bool openSources(const Options& options, const std::vector<std::string>& slots,
                 std::vector<std::unique_ptr<FrameSource>>& sources, RunShape& shape) {
    shape.width = options.width;
    shape.height = options.height;
    for (const std::string& path : slots) {
        auto source = std::make_unique<FrameSource>();
        std::string error;
        if (!source->open(path, false, shape.width, shape.height, error, options.framesPerSecond)) {
            complain(error);
            return false;
        }
        if (shape.width == 0) {
            shape.width = source->width();
            shape.height = source->height();
        }
        for (const std::string& note : source->notes()) complain("note: " + note);
        sources.push_back(std::move(source));
    }
    if (shape.width == 0) {
        complain("the plug-in takes no input: give the size of its frames with --size");
        return false;
    }
    if (slots.size() > options.inputPaths.size() && !options.inputPaths.empty())
        complain("note: the plug-in takes " + std::to_string(slots.size()) + " inputs: input " +
                 std::to_string(options.inputPaths.size() + 1) + " and after are the test pattern");
    return true;
}

// Events after the last frame never reach the plug-in: worth a word before the run.
void warnOfLateEvents(const Options& options, const RunShape& shape) {
    if (shape.expectedFrames <= 0) return;
    const double end = shape.expectedFrames / shape.framesPerSecond;
    for (const EventFiring& event : options.events)
        if (event.seconds > end) {
            char text[160];
            std::snprintf(text, sizeof text, "warning: the event %s at %g s lies beyond the end of the render (%g s)",
                          event.name.c_str(), event.seconds, end);
            complain(text);
        }
}

// The input's sound goes into the video; where there is none to take it, the user hears so.
void chooseSound(const Options& options, const std::vector<std::unique_ptr<FrameSource>>& sources,
                 const RunShape& shape, ffglmedia::VideoSettings& video) {
    const FrameSource* input = firstVideo(sources);
    if (input == nullptr || options.noAudio) return;
    // The decoder takes a stream as it comes; the encoder could not read its sound again.
    if (input->isStream()) {
        if (!options.videoPath.empty() && input->hasSound())
            complain("note: the sound of " + input->name() + " is not kept: it cannot be read twice");
        return;
    }
    if (!input->hasSound()) return;
    if (options.videoPath.empty()) {
        if (!options.outputPattern.empty() || !options.sheetPath.empty())
            complain("note: the sound of " + input->name() + " is not kept: PNG files have none");
        return;
    }
    video.soundPath = input->name();
    video.soundCodec = input->soundCodec();
    video.soundSeconds = input->soundSeconds();
    video.videoSeconds = shape.expectedFrames / shape.framesPerSecond;
}

std::string sheetTitle(const PluginDescription& plugin, const std::vector<std::unique_ptr<FrameSource>>& sources,
                       const RunShape& shape, const Options& options) {
    std::string over = sources.empty() ? "no input" : sources.front()->name();
    for (size_t i = 1; i < sources.size(); ++i) over += " and " + sources[i]->name();
    char text[512];
    std::snprintf(text, sizeof text, "%s over %s  \xc2\xb7  %dx%d at %g fps", plugin.name.c_str(),
                  over.c_str(), shape.width, shape.height, shape.framesPerSecond);
    std::string title = text;
    for (const EventFiring& event : options.events) {
        std::snprintf(text, sizeof text, "  \xc2\xb7  %s at %g s", event.name.c_str(), event.seconds);
        title += text;
    }
    return title;
}

// Sleeps until frame `index` (from 1) is due: index - 1 frame intervals after the first. A
// frame that cannot start within half an interval of its time is late.
class WallClockPacer {
public:
    explicit WallClockPacer(double framesPerSecond) : interval(1.0 / framesPerSecond) {}
    void waitFor(int index) {
        const auto due = start + std::chrono::duration<double>(interval * (index - 1));
        if (std::chrono::steady_clock::now() > due + std::chrono::duration<double>(interval / 2)) ++late;
        std::this_thread::sleep_until(due);
    }
    int lateFrames() const { return late; }

private:
    double interval;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    int late = 0;
};

// The GL side of a render: context, host framebuffer, input textures and the live instance.
struct Stage {
    headless::HeadlessGLContext context;
    HostFramebuffer framebuffer;
    // Two textures per input slot, taken in turn: a new picture goes into the one the last
    // frame did not read, so that the upload need not wait for that frame to be drawn.
    std::vector<std::unique_ptr<HostTexture>> textures[2];
    std::vector<const HostTexture*> inputs;
    std::unique_ptr<PluginInstance> instance;
    // The plug-ins after the first, drawing on its frame.
    PluginChain followers;
    std::unique_ptr<FrameDelivery> delivery;  // when an output wants the frames
};

// The framebuffer the run's frame ends in: the last plug-in's.
const HostFramebuffer& finalFramebuffer(const Stage& stage) {
    return stage.followers.size() > 0 ? stage.followers.output() : stage.framebuffer;
}

// Hands the frame just drawn to the outputs, or the frames in flight at the end; false when a
// frame cannot be read back (said here) or written (the outputs say why).
bool deliverFrames(Stage& stage, int index) {
    const bool sent = index > 0 ? stage.delivery->send(finalFramebuffer(stage), index) : stage.delivery->finish();
    if (!sent && !stage.delivery->error().empty()) complain(stage.delivery->error());
    return sent;
}

bool buildStage(const Options& options, const RunShape& shape,
                const std::vector<std::unique_ptr<FrameSource>>& sources, HostSession& session,
                PluginLibrary& library, Stage& stage) {
    if (!makeContext(stage.context, shape.width, shape.height, options.windowFramebuffer,
                     contextProfileFor(session.description().generation, options.glProfile)))
        return false;
    for (const auto& source : sources) {
        for (auto& turn : stage.textures) {
            turn.push_back(std::make_unique<HostTexture>());
            if (!session.makeInputTexture(*turn.back(), source->frame())) {
                complain("cannot make the input texture");
                return false;
            }
        }
        stage.inputs.push_back(stage.textures[0].back().get());
    }
    if (!stage.framebuffer.create(shape.width, shape.height, options.windowFramebuffer)) {
        complain("cannot make the host framebuffer");
        return false;
    }
    stage.instance = std::make_unique<PluginInstance>(library);
    const FFGLViewportStruct viewport = {0, 0, static_cast<FFUInt32>(shape.width),
                                         static_cast<FFUInt32>(shape.height)};
    if (!session.instantiate(*stage.instance, viewport)) return false;
    if (options.chain.empty()) return true;
    stage.followers.adopt(options.pluginPath, library, session);
    return stage.followers.open(options.chain, options.hostProfile, shape.framesPerSecond) &&
           stage.followers.instantiate(shape.width, shape.height);
}

// The changes the plug-in reported after frame `index` (from 1), one line each.
void showParameterEvents(const HostSession& session, PluginLibrary& library, PluginInstance& instance, int index) {
    for (const FFGL2ParameterEvent& event : session.parameterEvents())
        complain("frame " + std::to_string(index) + ": " +
                 describeParameterEvent(event, library, instance, session.description()));
}

void printWritten(const RenderOutputs& outputs) {
    for (const std::string& file : outputs.written()) std::fprintf(stderr, "wrote %s\n", file.c_str());
}

// When frame `index` (from 1) starts. Prepared and wanted frames take their time from here
// alone: a time summed another way can miss the prepared one by a rounding step.
double frameStart(int index, double framesPerSecond) { return (index - 1) / framesPerSecond; }

// Moves every input on to frame `index` and has the next ones prepared; false at the end of a
// video or on a failure (with the reason said).
bool advanceInputs(std::vector<std::unique_ptr<FrameSource>>& sources, Stage& stage, int index,
                   double framesPerSecond, bool& failed) {
    for (size_t i = 0; i < sources.size(); ++i) {
        FrameSource& source = *sources[i];
        if (!source.advance(frameStart(index, framesPerSecond))) {
            if (!source.error().empty()) {
                complain(source.error());
                failed = true;
            }
            return false;
        }
        if (source.frameChanged()) {
            HostTexture& next = *stage.textures[stage.inputs[i] == stage.textures[0][i].get() ? 1 : 0][i];
            if (!next.update(source.frame())) {
                complain("cannot update the input texture");
                failed = true;
                return false;
            }
            stage.inputs[i] = &next;
        }
        for (int ahead = 1; ahead <= patternFramesAhead; ++ahead)
            source.prepare(frameStart(index + ahead, framesPerSecond));
    }
    return true;
}

}  // namespace

int runRender(const Options& options, int outputFd) {
    PluginLibrary library;
    if (!loadPlugin(library, options.pluginPath)) return 1;
    RunShape shape;
    HostSession session(library, hostProfileFor(library.generation(), options.hostProfile), defaultFramesPerSecond,
                        !options.realtime);
    session.setBeatsPerMinute(options.beatsPerMinute);
    if (!session.open()) return 1;
    session.readCapabilities();
    if (!checkFfglSupport(library)) return 1;

    std::vector<std::string> slots;
    std::string error;
    if (!planInputSlots(options, session.description(), slots, error)) {
        complain(error);
        return 1;
    }
    std::vector<std::unique_ptr<FrameSource>> sources;
    if (!openSources(options, slots, sources, shape)) return 1;
    if (!shapeRun(options, sources, shape)) return 2;
    session.setFramesPerSecond(shape.framesPerSecond);
    ParameterSchedule schedule;
    if (!buildSchedule(options, shape.framesPerSecond, session.description(), schedule)) return 1;
    warnOfLateEvents(options, shape);

    ffglmedia::VideoSettings video;
    video.codec = options.codec;
    video.quality = options.quality;
    chooseSound(options, sources, shape, video);
    video.standardOutput = outputFd;
    RenderOutputs outputs;
    if (!outputs.open(options, shape.width, shape.height, shape.framesPerSecond, shape.expectedFrames,
                      sheetTitle(session.description(), sources, shape, options), video)) {
        complain(outputs.error());
        return 1;
    }
    Stage stage;
    if (!buildStage(options, shape, sources, session, library, stage)) return 1;
    if (outputs.wantsFrames())
        stage.delivery = std::make_unique<FrameDelivery>([&outputs](int index, Image& frame) {
            return outputs.write(index, frame);
        });

    catchInterruptions();
    ffglmedia::ProgressReporter progress(shape.expectedFrames);
    WallClockPacer pacer(shape.framesPerSecond);
    bool inputFailed = false;
    const auto inputsFor = [&](int index) {
        return index <= (shape.frames > 0 ? shape.frames : shape.longestRun) && !wasInterrupted() &&
               advanceInputs(sources, stage, index, shape.framesPerSecond, inputFailed);
    };
    bool written = true;
    int frame = 1;
    for (bool ready = inputsFor(frame); ready && !wasInterrupted(); ++frame) {
        if (options.realtime) pacer.waitFor(frame);
        // Frame k (from 1) is drawn at (k - 1) / F, with the events due by then sent first.
        schedule.applyUntil(*stage.instance, session.currentTime());
        stage.framebuffer.clear(0.0f, 0.0f, 0.0f, 0.0f);
        session.processFrame(*stage.instance, stage.inputs, stage.framebuffer);
        if (options.verbose) showParameterEvents(session, library, *stage.instance, frame);
        if (stage.followers.size() > 0) stage.followers.draw({stage.framebuffer.record()}, session.currentTime());
        session.advanceFrame();
        // The driver rasterises this frame while the next frame's inputs go into the other
        // textures and the last frame goes to the outputs.
        glFlush();
        ready = inputsFor(frame + 1);
        if (stage.delivery && !deliverFrames(stage, frame)) {
            written = false;
            break;
        }
        progress.frameDone();
    }
    if (inputFailed) written = false;
    if (written && stage.delivery) written = deliverFrames(stage, 0);
    const int framesRun = frame - 1;
    if (!inputFailed && !wasInterrupted()) warnOfShortVideo(sources, shape, framesRun);
    stage.delivery.reset();
    stage.followers.close();
    stage.instance.reset();
    progress.finish();
    if (!outputs.finish() || !outputs.error().empty()) {
        complain(outputs.error());
        written = false;
    }
    printWritten(outputs);
    if (options.realtime && pacer.lateFrames() > 0)
        complain(std::to_string(pacer.lateFrames()) + " of " + std::to_string(framesRun) +
                 " frames came late: this machine drew them slower than real time");
    library.unload();
    if (wasInterrupted()) {
        complain("interrupted after " + std::to_string(framesRun) + " frames");
        return 130;
    }
    return written && library.failures().empty() && !stage.followers.anyFailure() ? 0 : 1;
}

}  // namespace ffglhost
