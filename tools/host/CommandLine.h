#pragma once
// The command line of ffgl-host.
#include <string>
#include <vector>

namespace ffglhost {

struct ParameterSetting {
    std::string name;  // a parameter's name or number
    std::string value;
};

struct EventFiring {
    std::string name;
    double seconds = 0.0;
};

// The largest width or height the tool accepts, before it asks GL what it can draw.
constexpr int largestSize = 16384;

struct Options {
    std::string command;  // "info", "render" or "help"
    std::string pluginPath;
    int hostProfile = 1;
    // render: the input
    std::string inputPath;  // a picture or a video; empty: the built-in test pattern
    bool noInput = false;   // frames without an input texture
    // render: length, size and pace; 0 where the input decides
    int frames = 0;
    double durationSeconds = 0.0;
    int width = 0;
    int height = 0;
    double framesPerSecond = 0.0;
    bool realtime = false;  // the wall clock, and frames paced by it
    // render: the outputs
    std::string outputPattern;  // a run of '#' becomes the frame number; none: the last frame only
    std::string videoPath;
    std::string sheetPath;
    std::vector<double> sheetTimes;  // empty: the times around the first event
    // render: the plug-in
    bool windowFramebuffer = false;  // HostFBO 0 instead of a framebuffer object
    std::vector<ParameterSetting> settings;
    std::vector<EventFiring> events;
};

// Fills `options` from the arguments; false with `error` set for a command line that cannot run.
bool parseCommandLine(int argc, char** argv, Options& options, std::string& error);
extern const char* const usageText;

}  // namespace ffglhost
