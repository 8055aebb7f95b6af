/*
 * Gives the protocol tables a plug-in whose answers depend only on its constructor and a small
 * array of values. The constructor describes the parameters, then SetParameter and GetParameter
 * write and read the slot of the same number. The remaining calls report success without doing
 * anything.
 */
#include "ProtocolTestPlugin.h"

namespace protocoltest {
namespace {

class ProtocolTestPlugin : public CFreeFrameGLPlugin {
public:
    ProtocolTestPlugin() {
        SetMinInputs(1);
        SetMaxInputs(1);
        SetParamInfo(SHAKE, "shake", FF_TYPE_EVENT, 0.0f);
        SetParamInfo(LONG_NAMED, longName, FF_TYPE_STANDARD, 0.25f);
        // Range, group and display name come after SetParamInfo, since they are refused for a
        // number without a description.
        SetParamRange(LONG_NAMED, 0.0f, 100.0f);
        SetParamGroup(LONG_NAMED, longNameGroup);
        SetParamDisplayName(LONG_NAMED, longNameDisplay);
        SetParamInfo(HIDDEN, "hidden", FF_TYPE_STANDARD, 0.5f);
        SetParamVisibility(HIDDEN, false);
    }

    FFResult InitGL(const FFGLViewportStruct*) override { return FF_SUCCESS; }
    FFResult DeInitGL() override { return FF_SUCCESS; }
    const char* GetParameterDisplay(FFUInt32) override { return nullptr; }
    FFResult SetParameter(const SetParameterStruct* parameter) override {
        // HIDDEN is the highest number, 2, and the last slot of values; 3 would index past the
        // array.
        if (parameter->ParameterNumber > HIDDEN) return FF_FAIL;
        values[parameter->ParameterNumber] = ffFloatOf(parameter->NewParameterValue);
        return FF_SUCCESS;
    }
    FFWord GetParameter(FFUInt32 number) override {
        return number <= HIDDEN ? ffFloat(values[number]) : ffNumber(FF_FAIL);
    }
    FFResult ProcessOpenGL(ProcessOpenGLStruct*) override { return FF_SUCCESS; }
    FFResult SetTime(double) override { return FF_SUCCESS; }
    FFResult Connect() override { return FF_SUCCESS; }
    FFResult Disconnect() override { return FF_SUCCESS; }
    FFResult Resize(const FFGLViewportStruct*) override { return FF_SUCCESS; }

private:
    // Unlike the defaults, until the host hands those over.
    float values[3] = {-1.0f, -1.0f, -1.0f};
};

}  // namespace

// Allocation failure throws, so FF_SUCCESS always comes with an instance.
FFResult createInstance(CFreeFrameGLPlugin** instance) {
    *instance = new ProtocolTestPlugin();
    return FF_SUCCESS;
}

}  // namespace protocoltest
