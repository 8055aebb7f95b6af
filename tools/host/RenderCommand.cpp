// ffgl-host render: frames of the plug-in over an input picture, at a fixed frame rate on the
// virtual clock, with parameters set and events fired at given times, written as PNG files.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Commands.h"
#include "PngFiles.h"
#include "ToolSetup.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/ParameterSchedule.h"
#include "ffglhost/PluginInstance.h"

namespace ffglhost {

namespace {

// The pattern with its first run of '#' replaced by the zero-padded frame number; without a
// run, the pattern itself for the last frame and nothing for the others.
std::string framePath(const std::string& pattern, int frame, int lastFrame) {
    const size_t start = pattern.find('#');
    if (start == std::string::npos) return frame == lastFrame ? pattern : std::string();
    const size_t end = pattern.find_first_not_of('#', start);
    const size_t digits = (end == std::string::npos ? pattern.size() : end) - start;
    std::string number = std::to_string(frame);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return pattern.substr(0, start) + number + (end == std::string::npos ? "" : pattern.substr(end));
}

const ParameterInfo* findParameter(const PluginDescription& plugin, const std::string& name) {
    if (const ParameterInfo* parameter = plugin.findParameter(name)) return parameter;
    char* end = nullptr;
    const unsigned long number = std::strtoul(name.c_str(), &end, 10);
    if (name.empty() || *end != '\0') return nullptr;
    for (const ParameterInfo& parameter : plugin.parameters)
        if (parameter.number == number) return &parameter;
    return nullptr;
}

// Values: a text for text parameters; a number, or true / false, for the others.
bool scheduleSetting(const PluginDescription& plugin, const ParameterSetting& setting,
                     ParameterSchedule& schedule) {
    const ParameterInfo* parameter = findParameter(plugin, setting.name);
    if (parameter == nullptr) {
        complain("the plug-in has no parameter " + setting.name);
        return false;
    }
    if (parameter->type == FF_TYPE_TEXT) {
        schedule.setTextAt(0.0, parameter->number, setting.value);
        return true;
    }
    float value = 0.0f;
    char* end = nullptr;
    if (setting.value == "true") value = 1.0f;
    else if (setting.value == "false") value = 0.0f;
    else {
        value = std::strtof(setting.value.c_str(), &end);
        if (setting.value.empty() || *end != '\0') {
            complain("--set " + setting.name + " wants a number, true or false");
            return false;
        }
    }
    schedule.setAt(0.0, parameter->number, value);
    return true;
}

bool buildSchedule(const Options& options, const PluginDescription& plugin,
                   ParameterSchedule& schedule) {
    for (const ParameterSetting& setting : options.settings)
        if (!scheduleSetting(plugin, setting, schedule)) return false;
    for (const EventFiring& event : options.events) {
        const ParameterInfo* parameter = findParameter(plugin, event.name);
        if (parameter == nullptr || parameter->type != FF_TYPE_EVENT) {
            complain("the plug-in has no event " + event.name);
            return false;
        }
        schedule.fireEventAt(event.seconds, parameter->number, 1.0 / options.framesPerSecond);
    }
    return true;
}

}  // namespace

int runRender(const Options& options) {
    Image picture;
    if (!options.inputPath.empty()) {
        std::string error;
        picture = readPicture(options.inputPath, error);
        if (picture.isEmpty()) {
            complain(error);
            return 1;
        }
    }
    const int width = options.width > 0 ? options.width : picture.width;
    const int height = options.height > 0 ? options.height : picture.height;
    if (width <= 0 || height <= 0) {
        complain("without an input picture render needs --size");
        return 1;
    }

    PluginLibrary library;
    if (!loadPlugin(library, options.pluginPath)) return 1;
    HostSession session(library, *hostProfile(options.hostProfile), options.framesPerSecond,
                        !options.realClock);
    if (!session.open()) return 1;
    ParameterSchedule schedule;
    if (!buildSchedule(options, session.description(), schedule)) return 1;

    headless::HeadlessGLContext context;
    if (!makeContext(context, width, height)) return 1;
    HostFramebuffer framebuffer;
    HostTexture input;
    std::vector<const HostTexture*> inputs;
    if (!picture.isEmpty()) {
        if (!session.makeInputTexture(input, picture)) {
            complain("cannot make the input texture");
            return 1;
        }
        inputs.push_back(&input);
    }
    if (!framebuffer.create(width, height, options.windowFramebuffer)) {
        complain("cannot make the host framebuffer");
        return 1;
    }
    auto instance = std::make_unique<PluginInstance>(library);
    const FFGLViewportStruct viewport = {0, 0, static_cast<FFUInt32>(width), static_cast<FFUInt32>(height)};
    if (!session.instantiate(*instance, viewport)) return 1;

    bool written = true;
    for (int frame = 1; frame <= options.frames; ++frame) {
        session.advanceFrame();
        schedule.applyUntil(*instance, session.currentTime());
        framebuffer.clear(0.0f, 0.0f, 0.0f, 0.0f);
        session.processFrame(*instance, inputs, framebuffer);
        const std::string path = framePath(options.outputPattern, frame, options.frames);
        if (path.empty()) continue;
        if (!writePng(path, framebuffer.read())) {
            complain("cannot write " + path);
            written = false;
        }
    }
    instance.reset();
    library.unload();
    return written && library.failures().empty() ? 0 : 1;
}

}  // namespace ffglhost
