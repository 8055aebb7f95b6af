#pragma once
// Which plugMain call of this process is under way, for a watchdog on another thread that
// tells a plug-in that hangs in a call from one that is only slow. PluginLibrary marks every
// call; the host calls plugMain from one thread.
#include <cstdint>

#include "ffgl/FFGL.h"

namespace ffglhost::pluginCalls {

// The call under way: its function code and how many calls began before it; none when
// `underWay` is false.
struct Current {
    bool underWay;
    FFUInt32 code;
    uint64_t serial;
};

void begin(FFUInt32 code);
void end();
Current current();

}  // namespace ffglhost::pluginCalls
