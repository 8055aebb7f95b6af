/*
 * Turns each host action into a function code sent with the id that the plug-in gave out when
 * instantiated; a non-null id is what marks the instance live. Most requests go through the
 * library's invoke, which logs a failing answer, while those that use call leave the answer to the
 * caller. Structures are passed by address from the stack, so they last only for the call. The
 * library must stay loaded until the instance has ended, because the destructor still calls the
 * plug-in.
 */
#include "ffglhost/PluginInstance.h"

#include <cstring>

#include "ffglhost/FunctionCodes.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/PluginLibrary.h"

namespace ffglhost {

PluginInstance::~PluginInstance() {
    deinstantiate();
}

FFResult PluginInstance::invokeResult(FFUInt32 code, FFWord input) {
    return answerNumber(library.invoke(code, input, id));
}

bool PluginInstance::instantiate(const FFGLViewportStruct& viewport) {
    // Ends a live instance first, as its id would otherwise be overwritten and the plug-in could
    // not be told to free it.
    deinstantiate();
    const FFWord answer = library.invoke(FF_INSTANTIATEGL, ffAddress(&viewport));
    // A null address is refused as well, since null means "not live" here.
    if (isFail(answer) || answer.address == nullptr) return false;
    id = answer.address;
    return true;
}

bool PluginInstance::deinstantiate() {
    if (id == nullptr) return false;
    const bool done = invokeResult(FF_DEINSTANTIATEGL, ffNumber(0)) == FF_SUCCESS;
    // Forgotten whatever the plug-in answered, so that the same id is not de-instantiated twice.
    id = nullptr;
    return done;
}

bool PluginInstance::setParameter(FFUInt32 number, float value) {
    SetParameterStruct parameter;
    std::memset(&parameter, 0, sizeof parameter);
    parameter.ParameterNumber = number;
    parameter.NewParameterValue = ffFloat(value);
    return invokeResult(FF_SETPARAMETER, ffAddress(&parameter)) == FF_SUCCESS;
}

bool PluginInstance::setParameterText(FFUInt32 number, const char* text) {
    SetParameterStruct parameter;
    std::memset(&parameter, 0, sizeof parameter);
    parameter.ParameterNumber = number;
    // The plug-in gets the caller's pointer, not a copy, so the text must stay valid through the
    // call.
    parameter.NewParameterValue = ffAddress(text);
    return invokeResult(FF_SETPARAMETER, ffAddress(&parameter)) == FF_SUCCESS;
}

FFWord PluginInstance::getParameter(FFUInt32 number) {
    return library.invoke(FF_GETPARAMETER, ffNumber(number), id);
}

const char* PluginInstance::getParameterDisplay(FFUInt32 number) {
    // Sent by call, not invoke, so that a plug-in without a display text adds nothing to the
    // failure log.
    return static_cast<const char*>(library.call(FF_GETPARAMETERDISPLAY, ffNumber(number), id).address);
}

FFUInt32 PluginInstance::getInputStatus(FFUInt32 index) {
    return answerNumber(library.call(FF_GETIPUTSTATUS, ffNumber(index), id));
}

bool PluginInstance::setTime(double seconds) {
    // Succeeds only on FF_SUCCESS and logs FF_FAIL; offerTime takes anything but FF_FAIL as
    // success and logs nothing.
    return invokeResult(FF_SETTIME, ffAddress(&seconds)) == FF_SUCCESS;
}

bool PluginInstance::offerTime(double seconds) {
    return !isFail(library.call(FF_SETTIME, ffAddress(&seconds), id));
}

bool PluginInstance::connect() {
    return invokeResult(FF_CONNECT, ffNumber(0)) == FF_SUCCESS;
}

bool PluginInstance::disconnect() {
    return invokeResult(FF_DISCONNECT, ffNumber(0)) == FF_SUCCESS;
}

bool PluginInstance::resize(const FFGLViewportStruct& viewport) {
    return invokeResult(FF_RESIZE, ffAddress(&viewport)) == FF_SUCCESS;
}

bool PluginInstance::processFrame(const std::vector<const HostTexture*>& inputs, GLuint hostFbo) {
    std::vector<FFGLTextureStruct> records;
    records.reserve(inputs.size());
    for (const HostTexture* input : inputs) records.push_back(input->record());
    // Addresses are taken only once `records` is complete, because a vector that grows may move
    // its elements. Both vectors live until the plug-in has answered.
    std::vector<FFGLTextureStruct*> addresses;
    for (FFGLTextureStruct& record : records) addresses.push_back(&record);
    ProcessOpenGLStruct frame;
    std::memset(&frame, 0, sizeof frame);
    frame.numInputTextures = static_cast<FFUInt32>(addresses.size());
    // Without inputs the plug-in gets a count of 0 and a null array.
    frame.inputTextures = addresses.empty() ? nullptr : addresses.data();
    frame.HostFBO = hostFbo;
    return processFrame(frame);
}

bool PluginInstance::processFrame(ProcessOpenGLStruct& record) {
    return invokeResult(FF_PROCESSOPENGL, ffAddress(&record)) == FF_SUCCESS;
}

}  // namespace ffglhost
