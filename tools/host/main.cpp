// ffgl-host: loads an FFGL 1.5 or FFGL 2 plug-in the way real hosts do and runs it headless.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "PluginOutputRelay.h"
#include "ffglhost/HostIdentity.h"

namespace {

int run(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "check") return ffglhost::runCheck(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "play") return ffglhost::runPlay(argc, argv);
    ffglhost::Options options;
    std::string error;
    if (!ffglhost::parseCommandLine(argc, argv, options, error)) {
        const std::string help = options.command == "info" || options.command == "render"
                                     ? "ffgl-host " + options.command + " --help"
                                     : "ffgl-host --help";
        std::fprintf(stderr, "ffgl-host: %s\n(%s tells more)\n", error.c_str(), help.c_str());
        return 2;
    }
    if (options.command == "help") {
        std::fputs(ffglhost::helpText(options.helpCommand), stdout);
        return 0;
    }
    if (options.command == "version") {
        std::printf("%s %s\n", ffglhost::hostName, ffglhost::hostVersion());
        return 0;
    }
    const ffglhost::PluginOutputRelay relay;
    return options.command == "info" ? ffglhost::runInfo(options, relay.toolOutput())
                                     : ffglhost::runRender(options, relay.toolOutputFd());
}

}  // namespace

int main(int argc, char** argv) {
    // The plug-in's own sound stays out of the outputs: a plug-in that plays sound through SDL
    // gets SDL's silent driver, so that machines without a sound card print no audio errors.
    // A driver the user chose is kept; an empty name chooses none. play is heard as a host is,
    // on the default output.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool live = argc >= 2 && std::string(argv[1]) == "play";
    if (!live && (driver == nullptr || *driver == '\0')) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The last resort: whatever the commands did not foresee ends in one line, not an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "ffgl-host: stopped by an unexpected error: %s\n", exception.what());
    } catch (...) {
        std::fprintf(stderr, "ffgl-host: stopped by an unexpected error\n");
    }
    return 1;
}
