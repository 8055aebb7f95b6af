// ffgl-host's command line: the input, split at its NUL bytes, is the arguments after the
// program's name. "check" command lines go to the check's parser, all others to the tool's; a
// render that parses has its contact sheet planned (frames in order, each once, within the run
// when its length is known) and its events and settings scheduled against Frostmirth's own
// parameters, as the render does before its first frame.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "RenderSchedule.h"
#include "SheetPlan.h"
#include "check/CheckOptions.h"
#include "ffglhost/PluginLibrary.h"

namespace {

ffglhost::PluginDescription* frostmirth = nullptr;

void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void checkSheet(const ffglhost::Options& options) {
    const double framesPerSecond = options.framesPerSecond > 0 ? options.framesPerSecond : 30.0;
    const std::vector<ffglhost::SheetFrame> sheet =
        ffglhost::planSheet(options.sheetTimes, options.events, options.frames, framesPerSecond);
    for (size_t i = 0; i < sheet.size(); ++i) {
        if (sheet[i].frame < 1 || (options.frames > 0 && sheet[i].frame > options.frames))
            fail("the sheet shows frame " + std::to_string(sheet[i].frame) + " of a run of " +
                 std::to_string(options.frames));
        if (i > 0 && sheet[i].frame <= sheet[i - 1].frame) fail("the sheet's frames are not in order, each once");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static ffglhost::PluginLibrary library;
    if (!library.load(FROSTMIRTH_MODULE)) fail(library.error());
    frostmirth = new ffglhost::PluginDescription;
    frostmirth->parameters = library.parameters();
    if (frostmirth->findParameter("shake") == nullptr) fail("Frostmirth has no shake");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments = {"ffgl-host"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());
    std::string error;
    if (arguments[1] == "check") {
        ffglhost::CheckOptions check;
        if (!ffglhost::parseCheckOptions(argc, argv.data(), check, error) && error.empty())
            fail("a refused check command line without a reason");
        return 0;
    }
    ffglhost::Options options;
    if (!ffglhost::parseCommandLine(argc, argv.data(), options, error)) {
        if (error.empty()) fail("a refused command line without a reason");
        return 0;
    }
    if (options.command != "render") return 0;
    checkSheet(options);
    ffglhost::ParameterSchedule schedule;
    ffglhost::buildSchedule(options, options.framesPerSecond > 0 ? options.framesPerSecond : 30.0, *frostmirth,
                            schedule);
    return 0;
}
