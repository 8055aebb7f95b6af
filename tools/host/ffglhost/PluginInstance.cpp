/*
 * Wraps the identifier a plug-in returns for one instance and sends that instance's calls through
 * the shared PluginLibrary. instantiate obtains the identifier, the other calls pass it along, and
 * deinstantiate gives it up; null means not live. Most calls go through invokeResult, so an
 * FF_FAIL lands in the library's failure log as well as in the returned false. The library must
 * stay loaded until the instance is gone, because the destructor may still call into it.
 */
#include "ffglhost/PluginInstance.h"

#include <algorithm>
#include <cstring>

#include "ffglhost/Ffgl2Queries.h"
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
    // A live instance is ended first; otherwise its identifier would be overwritten and it could
    // never be released.
    deinstantiate();
    const FFWord answer = library.invoke(FF_INSTANTIATEGL, ffAddress(&viewport));
    // A null address counts as refusal because null marks an instance as not live; unlike FF_FAIL,
    // it leaves no entry in the failure log.
    if (isFail(answer) || answer.address == nullptr) return false;
    id = answer.address;
    return true;
}

bool PluginInstance::deinstantiate() {
    if (id == nullptr) return false;
    const bool done = invokeResult(FF_DEINSTANTIATEGL, ffNumber(0)) == FF_SUCCESS;
    // Cleared even when the plug-in refuses, so the destructor does not send a second
    // FF_DEINSTANTIATEGL.
    id = nullptr;
    return done;
}

bool PluginInstance::setParameter(FFUInt32 number, float value) {
    SetParameterStruct parameter;
    std::memset(&parameter, 0, sizeof parameter);
    parameter.ParameterNumber = number;
    // The float travels as its bits in the same word that holds an address for text, so the
    // parameter's type decides which setter fits.
    parameter.NewParameterValue = ffFloat(value);
    return invokeResult(FF_SETPARAMETER, ffAddress(&parameter)) == FF_SUCCESS;
}

bool PluginInstance::setParameterText(FFUInt32 number, const char* text) {
    SetParameterStruct parameter;
    std::memset(&parameter, 0, sizeof parameter);
    parameter.ParameterNumber = number;
    parameter.NewParameterValue = ffAddress(text);
    return invokeResult(FF_SETPARAMETER, ffAddress(&parameter)) == FF_SUCCESS;
}

FFWord PluginInstance::getParameter(FFUInt32 number) {
    return library.invoke(FF_GETPARAMETER, ffNumber(number), id);
}

const char* PluginInstance::getParameterDisplay(FFUInt32 number) {
    return static_cast<const char*>(library.call(FF_GETPARAMETERDISPLAY, ffNumber(number), id).address);
}

FFUInt32 PluginInstance::getInputStatus(FFUInt32 index) {
    return answerNumber(library.call(FF_GETIPUTSTATUS, ffNumber(index), id));
}

bool PluginInstance::setTime(double seconds) {
    return invokeResult(FF_SETTIME, ffAddress(&seconds)) == FF_SUCCESS;
}

bool PluginInstance::offerTime(double seconds) {
    // Uses call instead of invoke, which keeps a refusal out of the failure log.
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

bool PluginInstance::setHostInfo(const char* name, const char* version) {
    const FFGL2HostInfo host = {name, version};
    return invokeResult(FF_SET_HOSTINFO, ffAddress(&host)) == FF_SUCCESS;
}

bool PluginInstance::setSampleRate(FFUInt32 rate) {
    return invokeResult(FF_SET_SAMPLERATE, ffNumber(rate)) == FF_SUCCESS;
}

bool PluginInstance::setBeatInfo(float bpm, float barPhase) {
    const FFGL2BeatInfo beat = {bpm, barPhase};
    return invokeResult(FF_SET_BEATINFO, ffAddress(&beat)) == FF_SUCCESS;
}

bool PluginInstance::displayName(FFUInt32 number, std::string& name) {
    return copiedString(library, FF_GET_PARAM_DISPLAY_NAME, number, id, name);
}

bool PluginInstance::takeParameterEvents(std::vector<FFGL2ParameterEvent>& events) {
    // More pending than this is no plug-in's real answer.
    constexpr FFUInt32 mostEvents = 4096;
    events.clear();
    // A null buffer with count 0 asks only how many events are pending.
    FFGL2GetParameterEvents query = {0, nullptr};
    if (invokeResult(FF_GET_PARAMETER_EVENTS, ffAddress(&query)) != FF_SUCCESS) return false;
    if (query.count == 0) return true;
    // Limits the allocation whatever the plug-in claims: 3 pending asks for 3, 5000 asks for 4096.
    const FFUInt32 asked = std::min(query.count, mostEvents);
    events.assign(asked, FFGL2ParameterEvent{0, 0});
    query = {asked, events.data()};
    if (invokeResult(FF_GET_PARAMETER_EVENTS, ffAddress(&query)) != FF_SUCCESS || query.count > asked) {
        events.clear();
        return false;
    }
    // The second answer may be smaller than the first: if 3 were announced and 2 delivered, the
    // list shrinks to 2 and no zeroed entries remain.
    events.resize(query.count);
    return true;
}

bool PluginInstance::processFrame(const std::vector<const HostTexture*>& inputs, GLuint hostFbo) {
    std::vector<FFGLTextureStruct> records;
    records.reserve(inputs.size());
    // Each pointer is dereferenced, so none may be null; the order here is the order in which the
    // plug-in sees its inputs.
    for (const HostTexture* input : inputs) records.push_back(input->record());
    return processTextures(records, hostFbo);
}

bool PluginInstance::processTextures(const std::vector<FFGLTextureStruct>& inputs, GLuint hostFbo) {
    // A copy gives the plug-in non-const records to point at while the caller's stay unchanged.
    // The addresses stay valid because this vector is not resized afterwards.
    std::vector<FFGLTextureStruct> records = inputs;
    std::vector<FFGLTextureStruct*> addresses;
    for (FFGLTextureStruct& record : records) addresses.push_back(&record);
    ProcessOpenGLStruct frame;
    std::memset(&frame, 0, sizeof frame);
    frame.numInputTextures = static_cast<FFUInt32>(addresses.size());
    frame.inputTextures = addresses.empty() ? nullptr : addresses.data();
    frame.HostFBO = hostFbo;
    return processFrame(frame);
}

bool PluginInstance::processFrame(ProcessOpenGLStruct& record) {
    return invokeResult(FF_PROCESSOPENGL, ffAddress(&record)) == FF_SUCCESS;
}

}  // namespace ffglhost
