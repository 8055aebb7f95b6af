// ffgl-host: loads an FFGL 1.5 plug-in the way real hosts do and runs it headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CommandLine.h"
#include "Commands.h"

int main(int argc, char** argv) {
    // The rendered video is silent: a plug-in that plays sound through SDL gets SDL's silent
    // driver, so that machines without a sound card print no audio errors. A driver the user
    // chose is kept; an empty name chooses none.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver == nullptr || *driver == '\0') setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (argc >= 2 && std::string(argv[1]) == "check") return ffglhost::runCheck(argc, argv);
    ffglhost::Options options;
    std::string error;
    if (!ffglhost::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "ffgl-host: %s\n\n%s", error.c_str(), ffglhost::usageText);
        return 2;
    }
    if (options.command == "help") {
        std::fputs(ffglhost::usageText, stdout);
        return 0;
    }
    return options.command == "info" ? ffglhost::runInfo(options) : ffglhost::runRender(options);
}
