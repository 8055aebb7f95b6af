#pragma once
// The parameter changes of a render: every --set before the first frame, every --event at its
// time, checked against the plug-in's parameters.
#include "CommandLine.h"
#include "ffglhost/ParameterSchedule.h"
#include "ffglhost/PluginDescription.h"

namespace ffglhost {

// False, with the reason printed, for a parameter or event the plug-in does not have or a value
// that does not fit its type.
bool buildSchedule(const Options& options, double framesPerSecond, const PluginDescription& plugin,
                   ParameterSchedule& schedule);

}  // namespace ffglhost
