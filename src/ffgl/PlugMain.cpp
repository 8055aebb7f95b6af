// The entry point of every plug-in built on this library: answers each function code from the
// module's description (g_CurrPluginInfo), a prototype instance for the parameter queries, and
// the instances the host creates through the plug-in's factory.
#include <cstring>

#include "ffgl/FFGL.h"
#include "ffgl/FFGLPluginInfo.h"
#include "ffgl/FreeFrameGLPlugin.h"
#include "ffgl/LiveInstances.h"

namespace {

// Answers the parameter descriptions and supplies the defaults of new instances; never gets
// a GL call. Made on demand, destroyed by FF_DEINITIALISE.
CFreeFrameGLPlugin* s_pPrototype = nullptr;

// A new instance from the plug-in's factory, or null when the factory fails.
CFreeFrameGLPlugin* makeInstance() {
    FFGLPluginFactory factory = g_CurrPluginInfo->GetFactory();
    if (factory == nullptr) return nullptr;
    CFreeFrameGLPlugin* instance = nullptr;
    if (factory(&instance) == FF_FAIL) {
        delete instance;
        return nullptr;
    }
    return instance;
}

FFResult initialise() {
    if (g_CurrPluginInfo == nullptr) return FF_FAIL;
    if (s_pPrototype != nullptr) return FF_SUCCESS;
    s_pPrototype = makeInstance();
    return s_pPrototype != nullptr ? FF_SUCCESS : FF_FAIL;
}

FFResult deinitialise() {
    delete s_pPrototype;
    s_pPrototype = nullptr;
    return FF_SUCCESS;
}

FFUInt32 inputCount(int count) {
    return count < 0 ? 0 : static_cast<FFUInt32>(count);
}

FFUInt32 capability(FFUInt32 number) {
    switch (number) {
    case FF_CAP_PROCESSOPENGL: return FF_SUPPORTED;
    case FF_CAP_SETTIME: return s_pPrototype->GetTimeSupported() ? FF_SUPPORTED : FF_UNSUPPORTED;
    case FF_CAP_MINIMUMINPUTFRAMES: return inputCount(s_pPrototype->GetMinInputs());
    case FF_CAP_MAXIMUMINPUTFRAMES: return inputCount(s_pPrototype->GetMaxInputs());
    default: return FF_UNSUPPORTED;
    }
}

// Hands the prototype's defaults to a new instance, whose GL is not initialised yet.
FFResult handOverDefaults(CFreeFrameGLPlugin* instance) {
    for (FFUInt32 number = 0; number < s_pPrototype->GetNumParams(); ++number) {
        if (!s_pPrototype->HasParam(number)) continue;
        SetParameterStruct parameter;
        std::memset(&parameter, 0, sizeof parameter);
        parameter.ParameterNumber = number;
        parameter.NewParameterValue = s_pPrototype->GetParamDefault(number);
        if (instance->SetParameter(&parameter) == FF_FAIL) return FF_FAIL;
    }
    return FF_SUCCESS;
}

FFWord instantiate(const FFGLViewportStruct* viewport) {
    if (g_CurrPluginInfo == nullptr || viewport == nullptr) return ffNumber(FF_FAIL);
    if (s_pPrototype == nullptr && initialise() == FF_FAIL) return ffNumber(FF_FAIL);
    CFreeFrameGLPlugin* instance = makeInstance();
    if (instance == nullptr) return ffNumber(FF_FAIL);
    if (handOverDefaults(instance) == FF_FAIL) {
        delete instance;
        return ffNumber(FF_FAIL);
    }
    if (instance->InitGL(viewport) == FF_SUCCESS && ffgl::addLiveInstance(instance))
        return ffAddress(instance);
    instance->DeInitGL();
    delete instance;
    return ffNumber(FF_FAIL);
}

FFResult deinstantiate(CFreeFrameGLPlugin* instance) {
    ffgl::removeLiveInstance(instance);
    if (instance->connected) {
        instance->Disconnect();
        instance->connected = false;
    }
    instance->DeInitGL();
    delete instance;
    return FF_SUCCESS;
}

FFResult processFrame(CFreeFrameGLPlugin* instance, ProcessOpenGLStruct* frame) {
    if (!instance->connected) {
        instance->Connect();
        instance->connected = true;
    }
    return instance->ProcessOpenGL(frame);
}

FFResult setTime(CFreeFrameGLPlugin* instance, const void* time) {
    double seconds;
    std::memcpy(&seconds, time, sizeof seconds);
    return instance->SetTime(seconds);
}

FFResult connect(CFreeFrameGLPlugin* instance) {
    const FFResult result = instance->Connect();
    if (result == FF_SUCCESS) instance->connected = true;
    return result;
}

FFResult disconnect(CFreeFrameGLPlugin* instance) {
    const FFResult result = instance->Disconnect();
    if (result == FF_SUCCESS) instance->connected = false;
    return result;
}

// A failed name query answers null; every other failure FF_FAIL.
FFWord failure(FFUInt32 code) {
    return code == FF_GETPARAMETERNAME ? ffNumber(0) : ffNumber(FF_FAIL);
}

bool needsInstance(FFUInt32 code) {
    switch (code) {
    case FF_GETPARAMETERDISPLAY: case FF_SETPARAMETER: case FF_GETPARAMETER:
    case FF_GETIPUTSTATUS: case FF_PROCESSOPENGL: case FF_DEINSTANTIATEGL: case FF_SETTIME:
    case FF_CONNECT: case FF_DISCONNECT: case FF_RESIZE:
        return true;
    default:
        return false;
    }
}

bool needsRecord(FFUInt32 code) {
    return code == FF_SETPARAMETER || code == FF_PROCESSOPENGL || code == FF_SETTIME ||
           code == FF_RESIZE;
}

bool needsPrototype(FFUInt32 code) {
    switch (code) {
    case FF_GETNUMPARAMETERS: case FF_GETPARAMETERNAME: case FF_GETPARAMETERDEFAULT:
    case FF_GETPLUGINCAPS: case FF_GETPARAMETERTYPE: case FF_GETNUMPARAMETERELEMENTS:
    case FF_GETPARAMETERUSAGE: case FF_GETPLUGINSHORTNAME:
        return true;
    default:
        return false;
    }
}

FFWord answerPluginQuery(FFUInt32 code, FFWord input) {
    switch (code) {
    case FF_GETNUMPARAMETERS: return ffNumber(s_pPrototype->GetNumParams());
    case FF_GETPARAMETERNAME: return ffAddress(s_pPrototype->GetParamName(input.number));
    case FF_GETPARAMETERDEFAULT: return s_pPrototype->GetParamDefault(input.number);
    case FF_GETPLUGINCAPS: return ffNumber(capability(input.number));
    case FF_GETPARAMETERTYPE: return ffNumber(s_pPrototype->GetParamType(input.number));
    case FF_GETNUMPARAMETERELEMENTS:
        return ffNumber(s_pPrototype->GetNumParameterElements(input.number));
    case FF_GETPARAMETERUSAGE: return ffNumber(s_pPrototype->GetParameterUsage(input.number));
    case FF_GETPLUGINSHORTNAME: {
        const char* name = s_pPrototype->GetShortName();
        return name != nullptr ? ffAddress(name) : ffNumber(FF_FAIL);
    }
    default: return ffNumber(FF_FAIL);
    }
}

FFWord answerInstanceCall(FFUInt32 code, FFWord input, CFreeFrameGLPlugin* instance) {
    switch (code) {
    case FF_GETPARAMETERDISPLAY: return ffAddress(instance->GetParameterDisplay(input.number));
    case FF_SETPARAMETER:
        return ffNumber(instance->SetParameter(static_cast<const SetParameterStruct*>(input.address)));
    case FF_GETPARAMETER: return instance->GetParameter(input.number);
    case FF_GETIPUTSTATUS: return ffNumber(instance->GetInputStatus(input.number));
    case FF_PROCESSOPENGL:
        return ffNumber(processFrame(instance, static_cast<ProcessOpenGLStruct*>(input.address)));
    case FF_DEINSTANTIATEGL: return ffNumber(deinstantiate(instance));
    case FF_SETTIME: return ffNumber(setTime(instance, input.address));
    case FF_CONNECT: return ffNumber(connect(instance));
    case FF_DISCONNECT: return ffNumber(disconnect(instance));
    case FF_RESIZE:
        return ffNumber(instance->Resize(static_cast<const FFGLViewportStruct*>(input.address)));
    default: return ffNumber(FF_FAIL);
    }
}

FFWord dispatch(FFUInt32 code, FFWord input, void* instanceID) {
    auto* instance = static_cast<CFreeFrameGLPlugin*>(instanceID);
    if (needsInstance(code)) {
        if (!ffgl::isLiveInstance(instance) || (needsRecord(code) && input.address == nullptr))
            return ffNumber(FF_FAIL);
        return answerInstanceCall(code, input, instance);
    }
    if (needsPrototype(code)) {
        if (s_pPrototype == nullptr && initialise() == FF_FAIL) return failure(code);
        return answerPluginQuery(code, input);
    }
    switch (code) {
    case FF_GETINFO:
        return g_CurrPluginInfo != nullptr ? ffAddress(g_CurrPluginInfo->GetPluginInfo())
                                           : ffNumber(FF_FAIL);
    case FF_GETEXTENDEDINFO:
        return g_CurrPluginInfo != nullptr ? ffAddress(g_CurrPluginInfo->GetPluginExtendedInfo())
                                           : ffNumber(FF_FAIL);
    case FF_INITIALISE: return ffNumber(initialise());
    case FF_DEINITIALISE: return ffNumber(deinitialise());
    case FF_INSTANTIATEGL:
        return instantiate(static_cast<const FFGLViewportStruct*>(input.address));
    default: return ffNumber(FF_FAIL);
    }
}

}  // namespace

FF_EXPORT FFWord plugMain(FFUInt32 functionCode, FFWord inputValue, void* instanceID) {
    // No exception may cross into the host, which is C.
    try {
        return dispatch(functionCode, inputValue, instanceID);
    } catch (...) {
        return failure(functionCode);
    }
}
