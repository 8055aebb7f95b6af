// ffgl-host: loads an FFGL 1.5 plug-in the way real hosts do and runs it headless.
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "Commands.h"

int main(int argc, char** argv) {
    ffglhost::Options options;
    std::string error;
    if (!ffglhost::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "ffgl-host: %s\n\n%s", error.c_str(), ffglhost::usageText);
        return 2;
    }
    return options.command == "info" ? ffglhost::runInfo(options) : ffglhost::runRender(options);
}
