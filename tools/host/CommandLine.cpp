#include "CommandLine.h"

#include <cstdlib>

#include "ffglhost/HostProfile.h"

namespace ffglhost {

const char* const usageText =
    "usage: ffgl-host info PLUGIN.so\n"
    "       ffgl-host render PLUGIN.so [options]\n"
    "\n"
    "info    shows what a host's plug-in browser shows: identity, versions, inputs, parameters\n"
    "        with their types, defaults and display texts\n"
    "render  runs frames of the plug-in over an input picture and writes them as PNG files\n"
    "\n"
    "options of render:\n"
    "  --input FILE        the input picture (any format stb_image reads); none: no input\n"
    "  --output PATTERN    PNG file per frame; a run of '#' becomes the frame number, without\n"
    "                      one only the last frame is written\n"
    "  --frames N          frames to run (1)\n"
    "  --size WxH          the host viewport (the input picture's size)\n"
    "  --fps F             frame rate of the virtual clock (30)\n"
    "  --host 1|2|3        which host to behave like (1):\n"
    "                        1 initialise first, push every default, time before every frame,\n"
    "                          power-of-two textures\n"
    "                        2 initialise, info and capabilities first, no defaults pushed,\n"
    "                          exact-size textures\n"
    "                        3 metadata first and initialise last, exact-size textures\n"
    "  --window            draw into the context's own framebuffer (HostFBO 0)\n"
    "  --set NAME=VALUE    set a parameter (name or number) before the first frame\n"
    "  --event NAME@SECONDS  fire an event at that time\n"
    "  --real-clock        let the plug-in read the real wall clock\n";

namespace {

bool toInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < 0 || number > 1000000) return false;
    value = static_cast<int>(number);
    return true;
}

bool toDouble(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && toInt(text.substr(0, x), width) &&
           toInt(text.substr(x + 1), height) && width > 0 && height > 0;
}

bool parseOption(const std::string& option, const std::string& value, Options& options,
                 std::string& error) {
    if (option == "--input") options.inputPath = value;
    else if (option == "--output") options.outputPattern = value;
    else if (option == "--frames") {
        if (!toInt(value, options.frames) || options.frames < 1) error = "--frames wants a count of 1 or more";
    } else if (option == "--size") {
        if (!parseSize(value, options.width, options.height)) error = "--size wants WIDTHxHEIGHT";
    } else if (option == "--fps") {
        if (!toDouble(value, options.framesPerSecond) || !(options.framesPerSecond > 0.0))
            error = "--fps wants a positive frame rate";
    } else if (option == "--host") {
        if (!toInt(value, options.hostProfile) || hostProfile(options.hostProfile) == nullptr)
            error = "--host wants 1, 2 or 3";
    } else if (option == "--set") {
        const size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0) error = "--set wants NAME=VALUE";
        else options.settings.push_back({value.substr(0, equals), value.substr(equals + 1)});
    } else if (option == "--event") {
        const size_t at = value.rfind('@');
        EventFiring event;
        if (at == std::string::npos || at == 0 || !toDouble(value.substr(at + 1), event.seconds))
            error = "--event wants NAME@SECONDS";
        event.name = value.substr(0, at);
        options.events.push_back(event);
    } else {
        error = "unknown option " + option;
    }
    return error.empty();
}

}  // namespace

bool parseCommandLine(int argc, char** argv, Options& options, std::string& error) {
    if (argc < 3) {
        error = "a command and a plug-in are needed";
        return false;
    }
    options.command = argv[1];
    options.pluginPath = argv[2];
    if (options.command != "info" && options.command != "render") {
        error = "unknown command " + options.command;
        return false;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--window") options.windowFramebuffer = true;
        else if (option == "--real-clock") options.realClock = true;
        else if (i + 1 >= argc) error = option + " wants a value";
        else if (options.command != "render") error = option + " is an option of render";
        if (!error.empty()) return false;
        if (option == "--window" || option == "--real-clock") continue;
        if (!parseOption(option, argv[++i], options, error)) return false;
    }
    return true;
}

}  // namespace ffglhost
