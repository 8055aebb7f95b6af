/*
 * Answers the function codes common to both generations, mostly by unpacking the input word,
 * calling the target and packing the result. The answers don't check their target or record,
 * because plugMain has already met the needs stated in their rows. An instance lives from
 * instantiate, which fills it with the prototype's defaults before InitGL and registers it as
 * live, to deinstantiate, which undoes this. In between, its connected flag ties the connect,
 * frame and disconnect calls together.
 */
#include "ffgl/SharedFunctions.h"

#include <cstring>

#include "ffgl/FFGLPluginInfo.h"
#include "ffgl/FreeFrameGLPlugin.h"
#include "ffgl/LiveInstances.h"
#include "ffgl/Prototype.h"

namespace ffgl {
namespace {

// A negative count becomes 0; a plain cast would turn -1 into 4294967295.
FFUInt32 inputCount(int count) {
    return count < 0 ? 0 : static_cast<FFUInt32>(count);
}

// Hands the prototype's defaults to a new instance, whose GL is not initialised yet.
FFResult handOverDefaults(const CFreeFrameGLPlugin* prototype, CFreeFrameGLPlugin* instance) {
    for (FFUInt32 number = 0; number < prototype->GetNumParams(); ++number) {
        // Numbers may have gaps: one without a described parameter is skipped, not treated as a
        // failure.
        if (!prototype->HasParam(number)) continue;
        SetParameterStruct parameter;
        std::memset(&parameter, 0, sizeof parameter);
        parameter.ParameterNumber = number;
        parameter.NewParameterValue = prototype->GetParamDefault(number);
        // One refused default fails the whole instantiation.
        if (instance->SetParameter(&parameter) == FF_FAIL) return FF_FAIL;
    }
    return FF_SUCCESS;
}

FFWord info(FFWord, CFreeFrameGLPlugin*) {
    return g_CurrPluginInfo != nullptr ? ffAddress(g_CurrPluginInfo->GetPluginInfo()) : ffNumber(FF_FAIL);
}

FFWord extendedInfo(FFWord, CFreeFrameGLPlugin*) {
    return g_CurrPluginInfo != nullptr ? ffAddress(g_CurrPluginInfo->GetPluginExtendedInfo())
                                       : ffNumber(FF_FAIL);
}

// The row needs only the module, since asking for the prototype would make one just to delete it.
// The ffgl:: is required: the bare name finds this function instead.
FFWord deinitialise(FFWord, CFreeFrameGLPlugin*) {
    return ffNumber(ffgl::deinitialise());
}

// Works without an earlier initialise call, because prototype() makes the prototype on demand. The
// row asks for no record, so the null viewport is caught here.
FFWord instantiate(FFWord input, CFreeFrameGLPlugin*) {
    const auto* viewport = static_cast<const FFGLViewportStruct*>(input.address);
    const CFreeFrameGLPlugin* defaults = prototype();
    if (viewport == nullptr || defaults == nullptr) return ffNumber(FF_FAIL);
    CFreeFrameGLPlugin* instance = makeInstance();
    if (instance == nullptr) return ffNumber(FF_FAIL);
    if (handOverDefaults(defaults, instance) == FF_FAIL) {
        delete instance;
        return ffNumber(FF_FAIL);
    }
    // The address joins the live set only after InitGL succeeds, and the host gets it only once it
    // is in the set. If either step fails, DeInitGL runs before the delete, so it must also cope
    // with an InitGL that stopped halfway.
    if (instance->InitGL(viewport) == FF_SUCCESS && addLiveInstance(instance)) return ffAddress(instance);
    instance->DeInitGL();
    delete instance;
    return ffNumber(FF_FAIL);
}

FFWord numParameters(FFWord, CFreeFrameGLPlugin* prototype) {
    return ffNumber(prototype->GetNumParams());
}

// Reached only in the FFGL 1.5 build: the FFGL 2 table has its own row for this code and is
// searched first.
FFWord parameterName(FFWord input, CFreeFrameGLPlugin* prototype) {
    return ffAddress(prototype->GetParamName(input.number));
}

// The default is already a host value word, so it is passed on without ffNumber.
FFWord parameterDefault(FFWord input, CFreeFrameGLPlugin* prototype) {
    return prototype->GetParamDefault(input.number);
}

FFWord parameterType(FFWord input, CFreeFrameGLPlugin* prototype) {
    return ffNumber(prototype->GetParamType(input.number));
}

FFWord numParameterElements(FFWord input, CFreeFrameGLPlugin* prototype) {
    return ffNumber(prototype->GetNumParameterElements(input.number));
}

FFWord parameterUsage(FFWord input, CFreeFrameGLPlugin* prototype) {
    return ffNumber(prototype->GetParameterUsage(input.number));
}

FFWord shortName(FFWord, CFreeFrameGLPlugin* prototype) {
    const char* name = prototype->GetShortName();
    return name != nullptr ? ffAddress(name) : ffNumber(FF_FAIL);
}

// A missing text goes out as a null address, where shortName answers FF_FAIL.
FFWord parameterDisplay(FFWord input, CFreeFrameGLPlugin* instance) {
    return ffAddress(instance->GetParameterDisplay(input.number));
}

FFWord setParameter(FFWord input, CFreeFrameGLPlugin* instance) {
    return ffNumber(instance->SetParameter(static_cast<const SetParameterStruct*>(input.address)));
}

FFWord getParameter(FFWord input, CFreeFrameGLPlugin* instance) {
    return instance->GetParameter(input.number);
}

FFWord inputStatus(FFWord input, CFreeFrameGLPlugin* instance) {
    return ffNumber(instance->GetInputStatus(input.number));
}

FFWord processOpenGL(FFWord input, CFreeFrameGLPlugin* instance) {
    // A host may send frames without FF_CONNECT, so the first frame connects. The flag is set
    // whatever Connect returns, so later frames don't repeat the call.
    if (!instance->connected) {
        instance->Connect();
        instance->connected = true;
    }
    return ffNumber(instance->ProcessOpenGL(static_cast<ProcessOpenGLStruct*>(input.address)));
}

FFWord deinstantiate(FFWord, CFreeFrameGLPlugin* instance) {
    // Leaves the live set first, so that a later call with this pointer is refused. Disconnect
    // must come before DeInitGL, and both before the delete.
    removeLiveInstance(instance);
    if (instance->connected) {
        instance->Disconnect();
        instance->connected = false;
    }
    instance->DeInitGL();
    delete instance;
    return ffNumber(FF_SUCCESS);
}

FFWord setTime(FFWord input, CFreeFrameGLPlugin* instance) {
    double seconds;
    // Copied bytewise, so the host's double need not be aligned.
    std::memcpy(&seconds, input.address, sizeof seconds);
    return ffNumber(instance->SetTime(seconds));
}

FFWord connect(FFWord, CFreeFrameGLPlugin* instance) {
    const FFResult result = instance->Connect();
    // A failed connect leaves the flag as it was; if clear, the next frame tries again.
    if (result == FF_SUCCESS) instance->connected = true;
    return ffNumber(result);
}

FFWord disconnect(FFWord, CFreeFrameGLPlugin* instance) {
    const FFResult result = instance->Disconnect();
    // After a failed disconnect the flag stays set, and deinstantiate calls Disconnect once more.
    if (result == FF_SUCCESS) instance->connected = false;
    return ffNumber(result);
}

FFWord resize(FFWord input, CFreeFrameGLPlugin* instance) {
    return ffNumber(instance->Resize(static_cast<const FFGLViewportStruct*>(input.address)));
}

const Function shared[] = {
    {FF_GETINFO, Needs::Module, info},
    {FF_GETEXTENDEDINFO, Needs::Module, extendedInfo},
    {FF_DEINITIALISE, Needs::Module, deinitialise},
    {FF_INSTANTIATEGL, Needs::Module, instantiate},
    {FF_GETNUMPARAMETERS, Needs::Prototype, numParameters},
    {FF_GETPARAMETERNAME, Needs::Prototype, parameterName},
    {FF_GETPARAMETERDEFAULT, Needs::Prototype, parameterDefault},
    {FF_GETPARAMETERTYPE, Needs::Prototype, parameterType},
    {FF_GETNUMPARAMETERELEMENTS, Needs::Prototype, numParameterElements},
    {FF_GETPARAMETERUSAGE, Needs::Prototype, parameterUsage},
    {FF_GETPLUGINSHORTNAME, Needs::Prototype, shortName},
    {FF_GETPARAMETERDISPLAY, Needs::Instance, parameterDisplay},
    {FF_SETPARAMETER, Needs::InstanceAndRecord, setParameter},
    {FF_GETPARAMETER, Needs::Instance, getParameter},
    {FF_GETIPUTSTATUS, Needs::Instance, inputStatus},
    {FF_PROCESSOPENGL, Needs::InstanceAndRecord, processOpenGL},
    {FF_DEINSTANTIATEGL, Needs::Instance, deinstantiate},
    {FF_SETTIME, Needs::InstanceAndRecord, setTime},
    {FF_CONNECT, Needs::Instance, connect},
    {FF_DISCONNECT, Needs::Instance, disconnect},
    {FF_RESIZE, Needs::InstanceAndRecord, resize},
};

}  // namespace

// FF_CAP_PROCESSOPENGL falls to the default, which is why the FFGL 1.5 table answers it before
// calling this.
FFUInt32 sharedCapability(FFUInt32 number, const CFreeFrameGLPlugin* prototype) {
    switch (number) {
    case FF_CAP_SETTIME: return prototype->GetTimeSupported() ? FF_SUPPORTED : FF_UNSUPPORTED;
    case FF_CAP_MINIMUMINPUTFRAMES: return inputCount(prototype->GetMinInputs());
    case FF_CAP_MAXIMUMINPUTFRAMES: return inputCount(prototype->GetMaxInputs());
    default: return FF_UNSUPPORTED;
    }
}

FFWord initialiseModule(FFWord, CFreeFrameGLPlugin*) {
    return ffNumber(initialise());
}

FunctionTable sharedFunctions() {
    return {shared, sizeof shared / sizeof shared[0]};
}

}  // namespace ffgl
