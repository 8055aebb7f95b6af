#pragma once
// The command line of ffgl-host.
#include <string>
#include <vector>

#include "media/RenderBounds.h"

namespace ffglhost {

struct ParameterSetting {
    std::string name;  // a parameter's name or number
    std::string value;
};

struct EventFiring {
    std::string name;
    double seconds = 0.0;
};

// A plug-in of a chain and the --set and --event that followed it on the command line.
struct ChainLink {
    std::string pluginPath;
    std::vector<ParameterSetting> settings;
    std::vector<EventFiring> events;
};

// The largest width or height the tool accepts, before it asks GL what it can draw.
constexpr int largestSize = ffglmedia::largestSide;

struct Options {
    std::string command;      // "info", "render", "help" or "version"
    std::string helpCommand;  // for "help": the command whose help is asked for; empty: all
    std::string pluginPath;
    int hostProfile = 1;  // FFGL 1.5 plug-ins only: an FFGL 2 plug-in is run as FFGL 2 hosts run it
    std::string glProfile;  // "core" or "compat"; empty: core for FFGL 2, compatibility for 1.5
    bool json = false;  // info: the description as one JSON object
    std::string thumbnailPath;  // info: where an FFGL 2 plug-in's thumbnail is written as PNG
    // render: the inputs, one per input slot of the plug-in; "-" is standard input
    std::vector<std::string> inputPaths;  // pictures or videos; none: the built-in test pattern
    bool noInput = false;                 // frames without an input texture
    // render: length, size and pace; 0 where the input decides
    int frames = 0;
    double durationSeconds = 0.0;
    int width = 0;
    int height = 0;
    double framesPerSecond = 0.0;
    bool realtime = false;  // the wall clock, and frames paced by it
    // render: the outputs
    std::string outputPattern;  // "###" or "%03d" becomes the frame number; none: the last frame only
    std::string videoPath;      // .mp4, .mov, .mkv, or "-" for standard output (Matroska)
    std::string codec;          // h264, hap, hap-alpha, hap-q, prores-4444; empty: the container's
    int quality = -1;           // the codec's quality setting; -1: its default
    bool noAudio = false;       // no sound in the video, even where the input has some
    bool overwrite = false;     // -y: outputs that exist are replaced
    std::string sheetPath;
    std::vector<double> sheetTimes;  // empty: the times around the first event
    // render: the plug-in
    bool windowFramebuffer = false;  // HostFBO 0 instead of a framebuffer object
    std::vector<ParameterSetting> settings;
    std::vector<EventFiring> events;
    double beatsPerMinute = 120.0;  // FF_SET_BEATINFO (FFGL 2)
    bool verbose = false;  // -v: the parameter events an FFGL 2 plug-in reports, as they come
    // render: the plug-ins after the first, each drawing on what the one before drew, with the
    // --set and --event given after it
    std::vector<ChainLink> chain;
};

// "WxH" with each side from 1 to largestSize.
bool parseSize(const std::string& text, int& width, int& height);
// The profile --gl names ("core", "compat"), or false for another word.
bool parseGLProfile(const std::string& text);

// Fills `options` from the arguments; false with `error` set for a command line that cannot run:
// values out of their bounds (media/RenderBounds.h), outputs that name one file twice or name
// an input, a video for standard output when that is a terminal.
bool parseCommandLine(int argc, char** argv, Options& options, std::string& error);
// "--name=value" (or "-o=value"): `option` cut to the name and `value` set; false for an
// argument without '='.
bool splitInlineValue(std::string& option, std::string& value);
// One option of render that takes a value (--input, --size, --set, --event, ...) with its value
// into `options`; false with `error` set for a value that does not fit it.
bool parseOption(const std::string& option, const std::string& value, Options& options, std::string& error);
// The help of one command ("info", "render"), or of the tool for any other name.
const char* helpText(const std::string& command);
extern const char* const usageText;

}  // namespace ffglhost
