/*
 * Sets up a headless GL context, two framebuffers and a loaded plug-in, then drives plug-in
 * instances frame by frame at a fixed rate. open() runs prepare(), opens the session and reads the
 * announcements, which decide what makeInputs() builds and whether process() sends a time. frame()
 * moves the clock, binds a target and hands inputList to process(). frameCount is the shared
 * source of host time and bar position. Setup failures go to the recorder, while failed time and
 * event calls during frames are just counted.
 */
#include "check/PluginBench.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "ToolSetup.h"
#include "ffglhost/GLEnumNames.h"
#include "ffglhost/VirtualClock.h"

namespace ffglhost {
namespace {

constexpr double framesPerSecond = 30.0;
// The adapter of a host has room for a few inputs; more than this is no effect's need.
constexpr FFUInt32 mostInputsMade = 4;

}  // namespace

std::string glErrorLeft() {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return "";
    return "GL error " + glEnumName(error) + " left behind\n";
}

// The divisor is at least 1, so a picture one pixel wide or high does not divide by zero. Five
// pixels across get red 0, 63, 127, 191 and 255. Blue is 96, 136, 176 and 216 for variants 0 to 3;
// variant 4 would reach 256 and wrap to 0.
Image checkPicture(int width, int height, int variant) {
    Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, {uint8_t(x * 255 / std::max(width - 1, 1)), uint8_t(y * 255 / std::max(height - 1, 1)),
                                    uint8_t(96 + 40 * variant), 255});
    return picture;
}

// Keeps references to the options and the recorder, so both must outlive the bench. Members are
// initialised in the order the class declares them: library and hostProfile come before
// hostSession, which is built from them.
PluginBench::PluginBench(const CheckOptions& options, const HostProfile& profile, CheckRecorder& recorder)
    : options(options),
      hostProfile(hostProfileFor(options.generation, profile.number)),
      recorder(recorder),
      hostSession(library, hostProfile, framesPerSecond) {}

FFGLViewportStruct PluginBench::viewport() const {
    return {0, 0, static_cast<FFUInt32>(options.width), static_cast<FFUInt32>(options.height)};
}

bool PluginBench::prepare() {
    if (!makeContext(context, options.width, options.height, true,
                     contextProfileFor(options.generation, options.glProfile))) {
        recorder.fail("setup", "no OpenGL context of " + std::to_string(options.width) + "x" +
                                   std::to_string(options.height) + ": " + context.error());
        return false;
    }
    // The framebuffers are GL objects, so they come after the context.
    if (!objectTarget.create(options.width, options.height, false) ||
        !windowTarget.create(options.width, options.height, true)) {
        recorder.fail("setup", "no host framebuffer of that size");
        return false;
    }
    if (!library.load(options.pluginPath)) {
        recorder.fail("setup", library.error());
        return false;
    }
    library.setGeneration(options.generation);
    return true;
}

bool PluginBench::open() {
    if (!prepare()) return false;
    if (!hostSession.open()) {
        recorder.fail("setup", "the plug-in cannot be initialised or describe itself");
        return false;
    }
    return readAnnouncements();
}

bool PluginBench::readAnnouncements() {
    const PluginInfoStruct* info = library.info();
    isSource = info != nullptr && info->PluginType == FF_SOURCE;
    announcesTime = library.capability(FF_CAP_SETTIME) == FF_SUPPORTED;
    minInputs = library.capability(FF_CAP_MINIMUMINPUTFRAMES);
    maxInputs = library.capability(FF_CAP_MAXIMUMINPUTFRAMES);
    // FF_FAIL is the largest 32-bit number; kept as a count it would make makeInputs() build its
    // full four textures for a plug-in that merely gave no answer.
    if (minInputs == FF_FAIL) minInputs = 0;
    if (maxInputs == FF_FAIL) maxInputs = 0;
    if (!makeInputs(options.width, options.height, hostProfile.padsTextures)) {
        recorder.fail("setup", "no input texture of that size");
        return false;
    }
    return true;
}

// An effect that needs 0 inputs gets 1, a source that needs 0 gets none, and a need of 7 is cut to
// 4. The old textures are destroyed here, so pointers copied from inputs() earlier are no longer
// valid.
bool PluginBench::makeInputs(int pictureWidth, int pictureHeight, bool padded) {
    const FFUInt32 count = std::min(std::max<FFUInt32>(minInputs, isSource ? 0 : 1), mostInputsMade);
    inputTextures.clear();
    inputList.clear();
    for (FFUInt32 i = 0; i < count; ++i) {
        inputTextures.push_back(std::make_unique<HostTexture>());
        // A texture enters inputList after its creation succeeded, so a failure leaves no unusable
        // entry in the list.
        if (!inputTextures.back()->create(checkPicture(pictureWidth, pictureHeight, int(i)), padded)) return false;
        inputList.push_back(inputTextures.back().get());
    }
    return true;
}

void PluginBench::restartClock() {
    virtualclock::switchOn(virtualClockStart);
    frameCount = 0;
}

// Keeps both clocks in step. Time is later computed from the count, not summed, so rounding errors
// do not build up.
void PluginBench::advanceClock() {
    ++frameCount;
    virtualclock::advance(1.0 / framesPerSecond);
}

bool PluginBench::process(PluginInstance& instance, GLuint hostFbo, const std::vector<const HostTexture*>& frameInputs) {
    if (announcesTime && !instance.setTime(frameCount / framesPerSecond)) ++setTimeFailures;
    if (options.generation == Generation::Ffgl1) return instance.processFrame(frameInputs, hostFbo);
    // 120 beats a minute in 4/4 from the bar's start at the first frame.
    const double beats = frameCount / framesPerSecond * 2.0;
    // Frame 45 is at 1.5 seconds, so 3 beats in, and the bar position is 0.75; at frame 60 the
    // fourth beat is complete and it returns to 0.
    instance.setBeatInfo(120.0f, float(std::fmod(beats, 4.0) / 4.0));
    const bool drawn = instance.processFrame(frameInputs, hostFbo);
    // The events are fetched and dropped; a failure is counted without changing the result of the
    // drawing.
    std::vector<FFGL2ParameterEvent> events;
    if (!instance.takeParameterEvents(events)) ++eventFailures;
    return drawn;
}

// The clock moves first, so the first frame after restartClock() is at 1/30 second, not 0.
bool PluginBench::frame(PluginInstance& instance, const HostFramebuffer& target) {
    advanceClock();
    target.bind();
    return process(instance, target.id(), inputList);
}

std::unique_ptr<PluginInstance> instantiateAt(PluginLibrary& library, const FFGLViewportStruct& viewport) {
    auto instance = std::make_unique<PluginInstance>(library);
    if (!instance->instantiate(viewport)) return nullptr;
    return instance;
}

}  // namespace ffglhost
