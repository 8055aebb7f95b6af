#pragma once
// Which inputs a render hands the plug-in: one --input per input slot, up to the plug-in's
// maximum; the built-in test pattern for every required slot the command line leaves open.
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ffglhost/PluginDescription.h"

namespace ffglhost {

// One path per slot ("" for the test pattern), none for --no-input. False with `error` set
// when more inputs are given than the plug-in takes, or --no-input leaves a required slot open.
bool planInputSlots(const Options& options, const PluginDescription& plugin,
                    std::vector<std::string>& slots, std::string& error);

}  // namespace ffglhost
