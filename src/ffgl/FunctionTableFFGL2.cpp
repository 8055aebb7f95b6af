// FFGL 2: what the generation adds to the shared function codes. The FFGL 1.x FF_INITIALISE has
// no row, so that it answers FF_FAIL and an FFGL 1.x host skips the module.
#include "ffgl/FFGL2.h"
#include "ffgl/FreeFrameGLPlugin.h"
#include "ffgl/FunctionTable.h"
#include "ffgl/SharedFunctions.h"

namespace ffgl {
namespace {

// FF_CAP_PROCESSOPENGL and the other capabilities FFGL 2 dropped answer 0.
FFWord capability(FFWord input, CFreeFrameGLPlugin* prototype) {
    return ffNumber(sharedCapability(input.number, prototype));
}

FFWord accepted(FFWord, CFreeFrameGLPlugin*) {
    return ffNumber(FF_SUCCESS);
}

// Nothing ever changes on its own in these instances, so no event is ever pending.
FFWord parameterEvents(FFWord input, CFreeFrameGLPlugin*) {
    static_cast<FFGL2GetParameterEvents*>(input.address)->count = 0;
    return ffNumber(FF_SUCCESS);
}

const Function ffgl2[] = {
    {FF_INITIALISE_V2, Needs::Module, initialiseModule},
    {FF_GETPLUGINCAPS, Needs::Prototype, capability},
    {FF_SET_BEATINFO, Needs::InstanceAndRecord, accepted},
    {FF_SET_HOSTINFO, Needs::InstanceAndRecord, accepted},
    {FF_SET_SAMPLERATE, Needs::Instance, accepted},
    {FF_GET_PARAMETER_EVENTS, Needs::InstanceAndRecord, parameterEvents},
};

}  // namespace

FunctionTable generationFunctions() {
    return {ffgl2, sizeof ffgl2 / sizeof ffgl2[0]};
}

}  // namespace ffgl
