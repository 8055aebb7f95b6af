// FFGL 1.5: what the generation adds to the shared function codes.
#include "ffgl/FreeFrameGLPlugin.h"
#include "ffgl/FunctionTable.h"
#include "ffgl/SharedFunctions.h"

namespace ffgl {
namespace {

FFWord capability(FFWord input, CFreeFrameGLPlugin* prototype) {
    if (input.number == FF_CAP_PROCESSOPENGL) return ffNumber(FF_SUPPORTED);
    return ffNumber(sharedCapability(input.number, prototype));
}

const Function ffgl15[] = {
    {FF_INITIALISE, Needs::Module, initialiseModule},
    {FF_GETPLUGINCAPS, Needs::Prototype, capability},
};

}  // namespace

FunctionTable generationFunctions() {
    return {ffgl15, sizeof ffgl15 / sizeof ffgl15[0]};
}

}  // namespace ffgl
