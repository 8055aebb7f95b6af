#pragma once
// The instance interface that plugMain drives: one object per host instance, whose address is
// the instance identifier the host receives. The entry point reaches an instance only through
// these virtual operations, in this slot order.
#include "ffgl/FFGL.h"
#include "ffgl/FFGLPluginManager.h"

class CFreeFrameGLPlugin : public CFFGLPluginManager {
public:
    CFreeFrameGLPlugin() = default;
    ~CFreeFrameGLPlugin() override = default;

    virtual FFResult InitGL(const FFGLViewportStruct* viewport) = 0;
    virtual FFResult DeInitGL() = 0;
    // A text, or null when there is none.
    virtual const char* GetParameterDisplay(FFUInt32 number) = 0;
    virtual FFResult SetParameter(const SetParameterStruct* parameter) = 0;
    // The host value word of the parameter, or FF_FAIL.
    virtual FFWord GetParameter(FFUInt32 number) = 0;
    virtual FFResult ProcessOpenGL(ProcessOpenGLStruct* frame) = 0;
    virtual FFResult SetTime(double time) = 0;
    // FF_INPUT_INUSE for an index below the maximum input count, else FF_FAIL.
    virtual FFUInt32 GetInputStatus(FFUInt32 index);
    // The plug-in's short name; null for none.
    virtual const char* GetShortName();
    virtual FFResult Connect() = 0;
    virtual FFResult Disconnect() = 0;
    virtual FFResult Resize(const FFGLViewportStruct* viewport) = 0;

    // Kept by the entry point: set by a successful connect and by the first frame, cleared by
    // a successful disconnect.
    bool connected = false;
};
