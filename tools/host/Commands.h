#pragma once
// The commands of ffgl-host; each answers the process's exit status: 0 when the plug-in
// answered every call as a host expects and every file was read and written, 1 otherwise,
// 130 for a render stopped by Ctrl-C.
#include "CommandLine.h"

namespace ffglhost {

int runInfo(const Options& options);
int runRender(const Options& options);
// ffgl-host check: parses its own options (argv[1] is "check"); 0 all passed, 1 a check
// failed, 2 a bad command line.
int runCheck(int argc, char** argv);

}  // namespace ffglhost
