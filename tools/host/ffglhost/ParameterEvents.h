#pragma once
// What an FFGL 2 plug-in's parameter events say, read back from the instance as a host's
// interface reads it when it redraws the parameter.
#include <string>

#include "ffgl/FFGL2.h"
#include "ffglhost/PluginDescription.h"

namespace ffglhost {

class PluginInstance;
class PluginLibrary;

// "parameter 5 "Steps": visible, value 0.7, display name "Count", elements "A", "B"", with the
// new state of each change its flags name; flags no version defines are shown in hex.
std::string describeParameterEvent(const FFGL2ParameterEvent& event, PluginLibrary& library,
                                   PluginInstance& instance, const PluginDescription& plugin);

}  // namespace ffglhost
