#include "CommandLine.h"

#include <cmath>
#include <cstdlib>

#include "ffglhost/HostProfile.h"

namespace ffglhost {

const char* const usageText =
    "usage: ffgl-host info PLUGIN.so\n"
    "       ffgl-host render PLUGIN.so [options]\n"
    "       ffgl-host check PLUGIN.so [--size WxH] [--host 1|2|3|all] [--json] [--quick]\n"
    "       ffgl-host --help\n"
    "\n"
    "info    shows what a host's plug-in browser shows: identity, versions, inputs, parameters\n"
    "        with their types, defaults and display texts\n"
    "render  runs the plug-in frame by frame as a host does, over a picture, a video or the\n"
    "        built-in test pattern, and writes the frames as PNG files, a video and a contact sheet\n"
    "check   runs a battery of conformance checks against any FFGL 1.5 plug-in (check --help)\n"
    "\n"
    "input of render (the built-in moving test pattern when none is given):\n"
    "  --input FILE          a still picture (any format stb_image reads) or a video (any file\n"
    "                        ffmpeg reads; one of its frames per frame)\n"
    "  --no-input            no input texture at all\n"
    "length, size and pace:\n"
    "  --duration SECONDS    how long to run (a video: all of it; else 5 s)\n"
    "  --frames N            how many frames to run, instead of --duration\n"
    "  --size WxH            the host viewport (the input's size; 1280x720 for the pattern);\n"
    "                        a video is scaled to it\n"
    "  --fps F               frames per second (a video's own rate, else 30)\n"
    "  --realtime            pace the frames by the wall clock and let the plug-in read it,\n"
    "                        instead of the virtual clock, on which every run is the same\n"
    "outputs (any of them; with none the plug-in just runs):\n"
    "  --output PATTERN      a PNG file per frame; a run of '#' becomes the frame number\n"
    "                        (frame-###.png), without one only the last frame is written\n"
    "  --video FILE.mp4      an H.264 video through ffmpeg, without sound; even sizes only\n"
    "  --sheet FILE.png      a contact sheet of labelled frames: just before the first event\n"
    "                        and 0.1, 0.5, 1, 3 and 10 s after it (without events six frames\n"
    "                        spread over the run); times beyond the run are left out\n"
    "  --sheet-times T,T,..  the sheet's frames at these times in seconds instead\n"
    "the plug-in:\n"
    "  --set NAME=VALUE      set a parameter (name or number) before the first frame\n"
    "  --event NAME@SECONDS  fire an event at that time; repeatable (--event shake@1.5)\n"
    "  --host 1|2|3          which host to behave like (1):\n"
    "                          1 initialise first, push every default, time before every frame,\n"
    "                            power-of-two textures\n"
    "                          2 initialise, info and capabilities first, no defaults pushed,\n"
    "                            exact-size textures\n"
    "                          3 metadata first and initialise last, exact-size textures\n"
    "  --window              draw into the context's own framebuffer (HostFBO 0)\n"
    "\n"
    "exit status: 0 done; 1 the plug-in failed a call, or a file could not be read or written;\n"
    "2 a bad command line; 130 interrupted (Ctrl-C), with everything written so far complete\n";

namespace {

bool toInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < 0 || number > 100000000) return false;
    value = static_cast<int>(number);
    return true;
}

// A finite number of seconds, frames per second or the like, not negative.
bool toSeconds(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value) && value >= 0.0;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && toInt(text.substr(0, x), width) &&
           toInt(text.substr(x + 1), height) && width > 0 && height > 0 &&
           width <= largestSize && height <= largestSize;
}

bool parseTimes(const std::string& text, std::vector<double>& times) {
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        double seconds = 0.0;
        if (!toSeconds(text.substr(start, comma - start), seconds)) return false;
        times.push_back(seconds);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

bool parseOption(const std::string& option, const std::string& value, Options& options,
                 std::string& error) {
    if (option == "--input") options.inputPath = value;
    else if (option == "--output") options.outputPattern = value;
    else if (option == "--video") options.videoPath = value;
    else if (option == "--sheet") options.sheetPath = value;
    else if (option == "--sheet-times") {
        if (!parseTimes(value, options.sheetTimes)) error = "--sheet-times wants seconds separated by commas";
    } else if (option == "--frames") {
        if (!toInt(value, options.frames) || options.frames < 1) error = "--frames wants a count of 1 or more";
    } else if (option == "--duration") {
        if (!toSeconds(value, options.durationSeconds) || options.durationSeconds == 0.0)
            error = "--duration wants a positive number of seconds";
    } else if (option == "--size") {
        if (!parseSize(value, options.width, options.height))
            error = "--size wants WIDTHxHEIGHT, each from 1 to " + std::to_string(largestSize);
    } else if (option == "--fps") {
        if (!toSeconds(value, options.framesPerSecond) || options.framesPerSecond == 0.0)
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
        if (at == std::string::npos || at == 0 || !toSeconds(value.substr(at + 1), event.seconds))
            error = "--event wants NAME@SECONDS";
        event.name = value.substr(0, at);
        options.events.push_back(event);
    }
    return error.empty();
}

bool takesValue(const std::string& option) {
    for (const char* known : {"--input", "--output", "--video", "--sheet", "--sheet-times", "--frames",
                              "--duration", "--size", "--fps", "--host", "--set", "--event"})
        if (option == known) return true;
    return false;
}

bool isFlag(const std::string& option) {
    return option == "--window" || option == "--realtime" || option == "--no-input";
}

void setFlag(const std::string& option, Options& options) {
    if (option == "--window") options.windowFramebuffer = true;
    else if (option == "--realtime") options.realtime = true;
    else options.noInput = true;
}

bool checkCombination(const Options& options, std::string& error) {
    if (options.frames > 0 && options.durationSeconds > 0.0)
        error = "give --frames or --duration, not both";
    else if (options.noInput && !options.inputPath.empty())
        error = "give --input or --no-input, not both";
    else if (!options.sheetTimes.empty() && options.sheetPath.empty())
        error = "--sheet-times wants a --sheet to show them";
    return error.empty();
}

}  // namespace

bool parseCommandLine(int argc, char** argv, Options& options, std::string& error) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        options.command = "help";
        return true;
    }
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
        if (options.command != "render") error = option + " is an option of render";
        else if (isFlag(option)) setFlag(option, options);
        else if (!takesValue(option)) error = "unknown option " + option;
        else if (i + 1 >= argc) error = option + " wants a value";
        else parseOption(option, argv[++i], options, error);
        if (!error.empty()) return false;
    }
    return checkCombination(options, error);
}

}  // namespace ffglhost
