#pragma once
// The commands of ffgl-host; each answers the process's exit status: 0 when the plug-in
// answered every call as a host expects and every file was read and written, 1 otherwise,
// 130 for a render stopped by Ctrl-C.
#include <cstdio>

#include "CommandLine.h"

namespace ffglhost {

// Prints the description to `output`, the tool's own standard output.
int runInfo(const Options& options, FILE* output = stdout);
// A video to "-" goes to `outputFd`, the tool's own standard output.
int runRender(const Options& options, int outputFd = 1);
// ffgl-host check: parses its own options (argv[1] is "check"); 0 all passed, 1 a check
// failed, 2 a bad command line.
int runCheck(int argc, char** argv);
// ffgl-host play: parses its own options (argv[1] is "play"); 0 ended by the user, 1 a failure,
// 2 a bad command line.
int runPlay(int argc, char** argv);

}  // namespace ffglhost
