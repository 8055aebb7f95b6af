#pragma once
// The command line of ffgl-host check.
#include <string>
#include <vector>

#include "ffglhost/FunctionCodes.h"

namespace ffglhost {

struct CheckOptions {
    std::string pluginPath;
    int width = 1280;
    int height = 720;
    std::vector<int> hosts = {1, 2, 3};  // the life cycle runs in each; the other groups as the first
    bool json = false;
    bool quick = false;            // fewer frames, cycles and a smaller default size
    double timeLimitSeconds = 0.0;  // per group; 0 until parsed: 300, or 30 with --quick
    double callLimitSeconds = 10.0;  // per plugMain call
    bool help = false;
    std::string glProfile;  // "core" or "compat"; empty: as the generation wants
    // Told by the plug-in's info record before the groups run, not by the command line.
    Generation generation = Generation::Ffgl1;
};

// Fills `options` from "ffgl-host check ..." (argv[1] is "check"); false with `error` set for a
// command line that cannot run.
bool parseCheckOptions(int argc, char** argv, CheckOptions& options, std::string& error);
extern const char* const checkUsageText;

}  // namespace ffglhost
