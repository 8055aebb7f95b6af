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

struct Options {
    std::string command;  // "info" or "render"
    std::string pluginPath;
    int hostProfile = 1;
    // render
    std::string inputPath;    // empty: frames without input
    std::string outputPattern;  // a run of '#' becomes the frame number; none: the last frame only
    int frames = 1;
    int width = 0;  // 0: the input picture's size
    int height = 0;
    double framesPerSecond = 30.0;
    bool windowFramebuffer = false;  // HostFBO 0 instead of a framebuffer object
    bool realClock = false;
    std::vector<ParameterSetting> settings;
    std::vector<EventFiring> events;
};

// Fills `options` from the arguments; false with `error` set for a command line that cannot run.
bool parseCommandLine(int argc, char** argv, Options& options, std::string& error);
extern const char* const usageText;

}  // namespace ffglhost
