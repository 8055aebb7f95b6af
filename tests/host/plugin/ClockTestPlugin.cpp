// A plug-in written straight on plugMain that announces host time and shows what it was told:
// every frame clears the viewport to a colour that encodes the last FF_SETTIME and whether its
// event "shake" has been pressed, so that a render's frames can be read back as times.
//   red, green  the last time sent, in hundredths of a second: red * 256 + green
//   blue        timeSentBit once FF_SETTIME arrived, shakenBit once "shake" was pressed
#include <GL/gl.h>

#include <cmath>

#include "ffgl/FFGL.h"

namespace {

constexpr unsigned timeSentBit = 0x40;
constexpr unsigned shakenBit = 0x80;

PluginInfoStruct info = {1, 500, {'C', 'L', 'K', '1'}, "Clock Test", FF_EFFECT};
char description[] = "Shows the host's time as a colour";
char about[] = "A test plug-in written on plugMain alone";
PluginExtendedInfoStruct extendedInfo = {1, 0, description, about, 0, nullptr};
char shakeName[16] = "shake";

struct Instance {
    double time = 0.0;
    bool timeSent = false;
    bool shaken = false;
};

FFResult setParameter(Instance* instance, const SetParameterStruct* parameter) {
    if (instance == nullptr || parameter == nullptr || parameter->ParameterNumber != 0) return FF_FAIL;
    if (ffFloatOf(parameter->NewParameterValue) > 0.5f) instance->shaken = true;
    return FF_SUCCESS;
}

FFResult setTime(Instance* instance, const double* seconds) {
    if (instance == nullptr || seconds == nullptr) return FF_FAIL;
    instance->time = *seconds;
    instance->timeSent = true;
    return FF_SUCCESS;
}

FFResult processFrame(const Instance* instance) {
    if (instance == nullptr) return FF_FAIL;
    const long hundredths = std::lround(instance->time * 100.0);
    const unsigned flags = (instance->timeSent ? timeSentBit : 0) | (instance->shaken ? shakenBit : 0);
    glClearColor(float((hundredths >> 8) & 255) / 255.0f, float(hundredths & 255) / 255.0f,
                 float(flags) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    return FF_SUCCESS;
}

FFUInt32 capability(FFUInt32 which) {
    switch (which) {
    case FF_CAP_PROCESSOPENGL:
    case FF_CAP_SETTIME: return FF_SUPPORTED;
    case FF_CAP_MINIMUMINPUTFRAMES: return 0;
    case FF_CAP_MAXIMUMINPUTFRAMES: return 1;
    default: return FF_UNSUPPORTED;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) FFWord plugMain(FFUInt32 code, FFWord input, void* id) {
    Instance* instance = static_cast<Instance*>(id);
    switch (code) {
    case FF_GETINFO: return ffAddress(&info);
    case FF_GETEXTENDEDINFO: return ffAddress(&extendedInfo);
    case FF_INITIALISE:
    case FF_DEINITIALISE: return ffNumber(FF_SUCCESS);
    case FF_GETNUMPARAMETERS: return ffNumber(1);
    case FF_GETPARAMETERNAME: return input.number == 0 ? ffAddress(shakeName) : ffNumber(FF_FAIL);
    case FF_GETPARAMETERTYPE: return ffNumber(input.number == 0 ? FF_TYPE_EVENT : FF_FAIL);
    case FF_GETPARAMETERDEFAULT: return input.number == 0 ? ffFloat(0.0f) : ffNumber(FF_FAIL);
    case FF_GETPARAMETER:
        return instance != nullptr && input.number == 0 ? ffFloat(instance->shaken ? 1.0f : 0.0f) : ffNumber(FF_FAIL);
    case FF_SETPARAMETER:
        return ffNumber(setParameter(instance, static_cast<const SetParameterStruct*>(input.address)));
    case FF_GETPLUGINCAPS: return ffNumber(capability(input.number));
    case FF_INSTANTIATEGL: return ffAddress(new Instance);
    case FF_DEINSTANTIATEGL:
        delete instance;
        return ffNumber(instance != nullptr ? FF_SUCCESS : FF_FAIL);
    case FF_SETTIME: return ffNumber(setTime(instance, static_cast<const double*>(input.address)));
    case FF_PROCESSOPENGL: return ffNumber(processFrame(instance));
    default: return ffNumber(FF_FAIL);
    }
}
