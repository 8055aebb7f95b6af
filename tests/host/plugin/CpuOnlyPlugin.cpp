// A module with a plugMain that describes itself but draws only on the CPU: it answers 0 to
// every capability, FF_CAP_PROCESSOPENGL included, as a FreeFrame 1.0 plug-in does.
#include "ffgl/FFGL.h"

namespace {

PluginInfoStruct info = {1, 0, {'C', 'P', 'U', '1'}, "CPU Only", FF_EFFECT};
PluginExtendedInfoStruct extendedInfo = {1, 0, nullptr, nullptr, 0, nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) FFWord plugMain(FFUInt32 code, FFWord, void*) {
    switch (code) {
    case FF_GETINFO: return ffAddress(&info);
    case FF_GETEXTENDEDINFO: return ffAddress(&extendedInfo);
    case FF_INITIALISE:
    case FF_DEINITIALISE:
    case FF_GETNUMPARAMETERS:
    case FF_GETPLUGINCAPS: return ffNumber(code == FF_GETPLUGINCAPS ? 0 : FF_SUCCESS);
    default: return ffNumber(FF_FAIL);
    }
}
