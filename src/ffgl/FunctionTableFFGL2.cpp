// FFGL 2: what the generation adds to the shared function codes. The FFGL 1.x FF_INITIALISE and
// the CPU frame calls have no row, so that they answer FF_FAIL and an FFGL 1.x host skips the
// module; so do the codes this library has nothing for: the names of option elements, file
// extensions and element separators (it describes no option or file parameter).
#include <algorithm>
#include <cstring>

#include "ffgl/FFGL2.h"
#include "ffgl/FFGLPluginInfo.h"
#include "ffgl/FreeFrameGLPlugin.h"
#include "ffgl/FunctionTable.h"
#include "ffgl/Prototype.h"
#include "ffgl/SharedFunctions.h"

namespace ffgl {
namespace {

// FF_CAP_PROCESSOPENGL and the other capabilities FFGL 2 dropped answer 0, and so does the top-left
// texture orientation: the scene draws its frames bottom-left, as GL does.
FFWord capability(FFWord input, CFreeFrameGLPlugin* prototype) {
    return ffNumber(sharedCapability(input.number, prototype));
}

FFWord accepted(FFWord, CFreeFrameGLPlugin*) {
    return ffNumber(FF_SUCCESS);
}

// No capability can be switched on, top-left orientation among them.
FFWord refused(FFWord, CFreeFrameGLPlugin*) {
    return ffNumber(FF_FAIL);
}

// Nothing ever changes on its own in these instances, so no event is ever pending.
FFWord parameterEvents(FFWord input, CFreeFrameGLPlugin*) {
    static_cast<FFGL2GetParameterEvents*>(input.address)->count = 0;
    return ffNumber(FF_SUCCESS);
}

// `text` into the host's buffer: at most maxToWrite bytes and no terminator.
FFWord copyToHost(const char* text, const FFGL2StringBuffer& buffer) {
    if (text == nullptr || buffer.address == nullptr || buffer.maxToWrite == 0) return ffNumber(FF_FAIL);
    std::memcpy(buffer.address, text, std::min<size_t>(std::strlen(text), buffer.maxToWrite));
    return ffNumber(FF_SUCCESS);
}

FFWord wholeName(FFWord input, CFreeFrameGLPlugin* prototype) {
    return ffAddress(prototype->GetParamWholeName(input.number));
}

FFWord range(FFWord input, CFreeFrameGLPlugin* prototype) {
    auto* query = static_cast<FFGL2Range*>(input.address);
    float min = 0.0f, max = 0.0f;
    if (!prototype->GetParamRange(query->parameterNumber, min, max)) return ffNumber(FF_FAIL);
    query->min = min;
    query->max = max;
    return ffNumber(FF_SUCCESS);
}

// A parameter without a group answers the empty name, which hosts show outside every group;
// FF_FAIL stays the answer to a faulty query.
FFWord group(FFWord input, CFreeFrameGLPlugin* prototype) {
    const auto* query = static_cast<const FFGL2GetString*>(input.address);
    return copyToHost(prototype->GetParamGroup(query->parameterNumber), query->buffer);
}

FFWord displayName(FFWord input, CFreeFrameGLPlugin* instance) {
    const auto* query = static_cast<const FFGL2GetString*>(input.address);
    return copyToHost(instance->GetParamDisplayName(query->parameterNumber), query->buffer);
}

FFWord visibility(FFWord input, CFreeFrameGLPlugin* target) {
    return ffNumber(target->GetParamVisibility(input.number));
}

// 0 for a described parameter: none has file extensions or element separators.
FFWord noItems(FFWord input, CFreeFrameGLPlugin* prototype) {
    return ffNumber(prototype->HasParam(input.number) ? 0 : FF_FAIL);
}

// Every parameter is its one element: its value on an instance, its default on the prototype.
FFWord elementValue(FFWord input, CFreeFrameGLPlugin* target) {
    const auto* query = static_cast<const FFGL2ItemQuery*>(input.address);
    if (query->itemNumber != 0 || !target->HasParam(query->parameterNumber)) return ffNumber(FF_FAIL);
    if (isPrototype(target)) return target->GetParamDefault(query->parameterNumber);
    return target->GetParameter(query->parameterNumber);
}

FFWord setElementValue(FFWord input, CFreeFrameGLPlugin* instance) {
    const auto* query = static_cast<const FFGL2SetElementValue*>(input.address);
    if (query->elementNumber != 0) return ffNumber(FF_FAIL);
    SetParameterStruct parameter;
    std::memset(&parameter, 0, sizeof parameter);
    parameter.ParameterNumber = query->parameterNumber;
    parameter.NewParameterValue = query->value;
    return ffNumber(instance->SetParameter(&parameter));
}

FFWord thumbnail(FFWord input, CFreeFrameGLPlugin*) {
    auto* query = static_cast<FFGL2Thumbnail*>(input.address);
    const FFGLThumbnail* picture = g_CurrPluginInfo != nullptr ? g_CurrPluginInfo->GetThumbnail() : nullptr;
    if (picture == nullptr) {
        query->width = query->height = 0;
        return ffNumber(FF_FAIL);
    }
    query->width = picture->width;
    query->height = picture->height;
    if (query->pixels == nullptr) return ffNumber(FF_SUCCESS);
    return ffNumber(picture->draw(static_cast<FFUInt32*>(query->pixels)) ? FF_SUCCESS : FF_FAIL);
}

const Function ffgl2[] = {
    {FF_INITIALISE_V2, Needs::Module, initialiseModule},
    {FF_GETPLUGINCAPS, Needs::Prototype, capability},
    {FF_ENABLE_PLUGIN_CAP, Needs::Instance, refused},
    {FF_GETPARAMETERNAME, Needs::Prototype, wholeName},
    {FF_GET_RANGE, Needs::PrototypeAndRecord, range},
    {FF_GET_PARAM_GROUP, Needs::PrototypeAndRecord, group},
    {FF_GET_PARAM_DISPLAY_NAME, Needs::InstanceAndRecord, displayName},
    {FF_GET_PARAMETER_VISIBILITY, Needs::InstanceOrPrototype, visibility},
    {FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, Needs::Prototype, noItems},
    {FF_GET_NUM_ELEMENT_SEPARATORS, Needs::Prototype, noItems},
    {FF_GET_PARAMETER_ELEMENT_VALUE, Needs::InstanceOrPrototypeAndRecord, elementValue},
    {FF_SET_PARAMETER_ELEMENT_VALUE, Needs::InstanceAndRecord, setElementValue},
    {FF_GET_THUMBNAIL, Needs::ModuleAndRecord, thumbnail},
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
