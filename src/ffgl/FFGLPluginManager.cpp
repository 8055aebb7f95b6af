/*
 * Keeps the parameter descriptions of one instance and answers the host's queries from them. The
 * protected SetParamInfo overloads append descriptions through describe, and the public getters
 * look them up through find, so a parameter must be described before it is queried. The addresses
 * answered for names and default texts point into the stored descriptions and last only as long as
 * this object.
 */
#include "ffgl/FFGLPluginManager.h"

#include "ffgl/FFGLPluginInfo.h"

// Linear search in the order of description: if a number was described twice, the first
// description answers.
const CFFGLPluginManager::ParamDescription* CFFGLPluginManager::find(FFUInt32 number) const {
    for (const ParamDescription& description : params)
        if (description.number == number) return &description;
    return nullptr;
}

CFFGLPluginManager::ParamDescription& CFFGLPluginManager::describe(FFUInt32 number, const char* name,
                                                                   FFUInt32 type) {
    // Appending to a deque leaves existing elements where they are, so names already handed out
    // stay valid.
    params.emplace_back();
    ParamDescription& description = params.back();
    description.number = number;
    // A 15-character name keeps its terminator; one of 16 or more fills the field without any.
    ffCopyName(description.name, name, sizeof description.name);
    description.type = type;
    return description;
}

void CFFGLPluginManager::SetParamInfo(FFUInt32 number, const char* name, FFUInt32 type,
                                      float defaultValue) {
    describe(number, name, type).defaultValue = defaultValue;
}

void CFFGLPluginManager::SetParamInfo(FFUInt32 number, const char* name, FFUInt32 type,
                                      const char* defaultText) {
    // A std::string must not be assigned from a null pointer, so null becomes an empty text.
    describe(number, name, type).defaultText = defaultText != nullptr ? defaultText : "";
}

const char* CFFGLPluginManager::GetParamName(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->name : nullptr;
}

FFUInt32 CFFGLPluginManager::GetParamType(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->type : FF_FAIL;
}

FFWord CFFGLPluginManager::GetParamDefault(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    if (description == nullptr) return ffNumber(FF_FAIL);
    // The type alone selects which default is answered, whichever overload described the
    // parameter.
    if (description->type == FF_TYPE_TEXT) return ffAddress(description->defaultText.c_str());
    return ffFloat(description->defaultValue);
}

FFUInt32 CFFGLPluginManager::GetNumParameterElements(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->elements : FF_FAIL;
}

FFUInt32 CFFGLPluginManager::GetParameterUsage(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->usage : FF_FAIL;
}
