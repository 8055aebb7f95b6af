/*
 * Keeps an instance's parameter descriptions and answers queries about them by number.
 * SetParamInfo appends a description through describe, and the getters and the other setters reach
 * it through find. The number is a key, not a position, so descriptions may be added in any order,
 * but one must exist before its range, group, visibility or display name can be set. Texts are
 * answered as pointers into the stored descriptions, which ties their lifetime to this object.
 */
#include "ffgl/FFGLPluginManager.h"

#include "ffgl/FFGLPluginInfo.h"

// Linear search in order of addition. If a number was described twice, the first description is
// the one found, though GetNumParams counts both.
const CFFGLPluginManager::ParamDescription* CFFGLPluginManager::find(FFUInt32 number) const {
    for (const ParamDescription& description : params)
        if (description.number == number) return &description;
    return nullptr;
}

CFFGLPluginManager::ParamDescription* CFFGLPluginManager::find(FFUInt32 number) {
    // Shares the const search. Casting const away is sound here because this overload runs only on
    // a non-const object.
    return const_cast<ParamDescription*>(static_cast<const CFFGLPluginManager*>(this)->find(number));
}

CFFGLPluginManager::ParamDescription& CFFGLPluginManager::describe(FFUInt32 number, const char* name,
                                                                   FFUInt32 type) {
    // Appending to a deque leaves existing elements in place, so name and text pointers handed out
    // earlier stay valid.
    params.emplace_back();
    ParamDescription& description = params.back();
    description.number = number;
    // A 20-character name leaves its first 16 characters here, unterminated, while wholeName below
    // keeps all 20.
    ffCopyName(description.name, name, sizeof description.name);
    description.wholeName = name != nullptr ? name : "";
    description.displayName = description.wholeName;
    description.type = type;
    return description;
}

void CFFGLPluginManager::SetParamInfo(FFUInt32 number, const char* name, FFUInt32 type,
                                      float defaultValue) {
    describe(number, name, type).defaultValue = defaultValue;
}

void CFFGLPluginManager::SetParamInfo(FFUInt32 number, const char* name, FFUInt32 type,
                                      const char* defaultText) {
    describe(number, name, type).defaultText = defaultText != nullptr ? defaultText : "";
}

const char* CFFGLPluginManager::GetParamName(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->name : nullptr;
}

const char* CFFGLPluginManager::GetParamWholeName(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->wholeName.c_str() : nullptr;
}

FFUInt32 CFFGLPluginManager::GetParamType(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->type : FF_FAIL;
}

FFWord CFFGLPluginManager::GetParamDefault(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    // Goes through ffNumber so that the upper half of the word is zero: the answer is
    // 0x00000000FFFFFFFF.
    if (description == nullptr) return ffNumber(FF_FAIL);
    // The type alone decides how the word is to be read, so a text parameter without a default
    // still yields the address of an empty string, not null.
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

bool CFFGLPluginManager::GetParamRange(FFUInt32 number, float& min, float& max) const {
    const ParamDescription* description = find(number);
    if (description == nullptr) return false;
    // Written only once the description is found; on false the caller's variables keep their
    // values.
    min = description->rangeMin;
    max = description->rangeMax;
    return true;
}

const char* CFFGLPluginManager::GetParamGroup(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->group.c_str() : nullptr;
}

FFUInt32 CFFGLPluginManager::GetParamVisibility(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    if (description == nullptr) return FF_FAIL;
    // Three answers are possible: 1 shown, 0 hidden, 0xFFFFFFFF unknown. A plain test for non-zero
    // would take an unknown number for a visible one.
    return description->visible ? FF_SUPPORTED : FF_UNSUPPORTED;
}

const char* CFFGLPluginManager::GetParamDisplayName(FFUInt32 number) const {
    const ParamDescription* description = find(number);
    return description != nullptr ? description->displayName.c_str() : nullptr;
}

bool CFFGLPluginManager::SetParamRange(FFUInt32 number, float min, float max) {
    ParamDescription* description = find(number);
    if (description == nullptr) return false;
    description->rangeMin = min;
    description->rangeMax = max;
    return true;
}

bool CFFGLPluginManager::SetParamGroup(FFUInt32 number, const char* group) {
    ParamDescription* description = find(number);
    if (description == nullptr) return false;
    // Assigning can reallocate the string, so a pointer obtained earlier from GetParamGroup must
    // not be used after this call.
    description->group = group != nullptr ? group : "";
    return true;
}

bool CFFGLPluginManager::SetParamVisibility(FFUInt32 number, bool visible) {
    ParamDescription* description = find(number);
    if (description == nullptr) return false;
    description->visible = visible;
    return true;
}

bool CFFGLPluginManager::SetParamDisplayName(FFUInt32 number, const char* name) {
    ParamDescription* description = find(number);
    if (description == nullptr) return false;
    // Falls back to wholeName rather than the 16-byte field, so a long name returns uncut. As with
    // the group, earlier pointers from GetParamDisplayName may become invalid.
    description->displayName = name != nullptr ? name : description->wholeName;
    return true;
}
