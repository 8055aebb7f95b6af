#pragma once
// What a host's plug-in browser shows: the plug-in's identity, capabilities and parameters.
#include <string>
#include <vector>

#include "ffgl/FFGL.h"

namespace ffglhost {

struct ParameterInfo {
    FFUInt32 number = 0;
    std::string name;
    FFUInt32 type = 0;
    float defaultValue = 0.0f;  // for every type but text
    std::string defaultText;    // for FF_TYPE_TEXT
};

struct PluginDescription {
    std::string name;      // up to 16 characters
    std::string uniqueID;  // up to 4 characters
    FFUInt32 type = 0;
    FFUInt32 apiMajorVersion = 0;
    FFUInt32 apiMinorVersion = 0;
    FFUInt32 pluginMajorVersion = 0;
    FFUInt32 pluginMinorVersion = 0;
    std::string description;
    std::string about;
    bool processOpenGL = false;
    bool setTime = false;
    FFUInt32 minInputs = 0;
    FFUInt32 maxInputs = 0;
    std::vector<ParameterInfo> parameters;

    // The parameter of that name, or null.
    const ParameterInfo* findParameter(const std::string& parameterName) const;
};

}  // namespace ffglhost
