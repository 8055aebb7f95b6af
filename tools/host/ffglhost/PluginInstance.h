#pragma once
// One instance of a loaded plug-in, driven the way a host drives it. Calls with a GL part
// (instantiate, frames, resize, de-instantiate) need the host's GL context current.
#include <string>
#include <vector>

#include "gfx/GLEntryPoints.h"

#include "ffgl/FFGL2.h"

namespace ffglhost {

class HostTexture;
class PluginLibrary;

class PluginInstance {
public:
    explicit PluginInstance(PluginLibrary& library) : library(library) {}
    // De-instantiates a live instance.
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    // FF_INSTANTIATEGL with the viewport; false when the plug-in answers FF_FAIL.
    bool instantiate(const FFGLViewportStruct& viewport);
    // FF_DEINSTANTIATEGL; nothing for an instance that is not live.
    bool deinstantiate();
    bool isLive() const { return id != nullptr; }
    void* identifier() const { return id; }

    bool setParameter(FFUInt32 number, float value);
    bool setParameterText(FFUInt32 number, const char* text);
    // The plug-in's answer word (a float's bits, an address, or FF_FAIL).
    FFWord getParameter(FFUInt32 number);
    // The display text, or null when the plug-in has none.
    const char* getParameterDisplay(FFUInt32 number);
    FFUInt32 getInputStatus(FFUInt32 index);
    bool setTime(double seconds);
    // FF_SETTIME as hosts send it to every plug-in: the answer is not reported, only returned.
    bool offerTime(double seconds);
    bool connect();
    bool disconnect();
    bool resize(const FFGLViewportStruct& viewport);

    // FFGL 2's calls on an instance.
    bool setHostInfo(const char* name, const char* version);
    bool setSampleRate(FFUInt32 rate);
    bool setBeatInfo(float bpm, float barPhase);
    // FF_GET_PARAM_DISPLAY_NAME into a host buffer; false when the plug-in has none.
    bool displayName(FFUInt32 number, std::string& name);
    // FF_GET_PARAMETER_EVENTS: the count pending, then that many; false (events empty) when
    // the plug-in answers FF_FAIL or writes more than it was asked for.
    bool takeParameterEvents(std::vector<FFGL2ParameterEvent>& events);

    // One FF_PROCESSOPENGL with these inputs (none is allowed) into the framebuffer `hostFbo`
    // (0: the window system's), which the caller has bound with its viewport.
    bool processFrame(const std::vector<const HostTexture*>& inputs, GLuint hostFbo);
    // The same with the inputs' records as they are (a chain hands one plug-in's frame on).
    bool processTextures(const std::vector<FFGLTextureStruct>& inputs, GLuint hostFbo);
    // The same with a record the caller made.
    bool processFrame(ProcessOpenGLStruct& record);

private:
    FFResult invokeResult(FFUInt32 code, FFWord input);

    PluginLibrary& library;
    void* id = nullptr;
};

}  // namespace ffglhost
