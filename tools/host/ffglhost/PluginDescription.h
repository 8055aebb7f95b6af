#pragma once
// What a host's plug-in browser shows: the plug-in's identity, capabilities and parameters.
#include <string>
#include <vector>

#include "ffgl/FFGL.h"
#include "ffglhost/FunctionCodes.h"

namespace ffglhost {

// One element of an FFGL 2 option parameter: its name and the value that chooses it.
struct ParameterElement {
    std::string name;
    float value = 0.0f;
};

struct ParameterInfo {
    FFUInt32 number = 0;
    std::string name;
    FFUInt32 type = 0;
    float defaultValue = 0.0f;  // for every type but text (and file in FFGL 2)
    std::string defaultText;    // for text (and file in FFGL 2)
    // What FFGL 2 adds; FFGL 1.5 plug-ins keep these defaults.
    float rangeMin = 0.0f;  // FF_GET_RANGE: how the value is shown
    float rangeMax = 1.0f;
    std::string group;  // empty: in no group
    bool visible = true;
    FFUInt32 usage = 0;         // buffers: 0 standard, 1 FFT
    FFUInt32 elementCount = 1;  // FF_GET_NUM_PARAMETER_ELEMENTS (a buffer's size)
    std::vector<ParameterElement> elements;  // options
    std::vector<FFUInt32> separators;        // options: the elements a separator stands before
    std::vector<std::string> extensions;     // files

    // Whether the value is a string rather than a float's bits.
    bool isText(Generation generation) const { return takesText(type, generation); }
};

struct PluginDescription {
    Generation generation = Generation::Ffgl1;
    std::string name;      // up to 16 characters
    std::string uniqueID;  // up to 4 characters
    FFUInt32 type = 0;
    FFUInt32 apiMajorVersion = 0;
    FFUInt32 apiMinorVersion = 0;
    FFUInt32 pluginMajorVersion = 0;
    FFUInt32 pluginMinorVersion = 0;
    std::string description;
    std::string about;
    bool processOpenGL = false;  // FFGL 2: every plug-in
    bool setTime = false;
    FFUInt32 minInputs = 0;
    FFUInt32 maxInputs = 0;
    std::vector<ParameterInfo> parameters;
    // FFGL 2 only.
    bool topLeftOrientation = false;  // capability 16 answered 1
    std::string shortName;
    FFUInt32 thumbnailWidth = 0;  // 0 x 0: none
    FFUInt32 thumbnailHeight = 0;

    // The parameter of that name, or null.
    const ParameterInfo* findParameter(const std::string& parameterName) const;
};

// "effect", "source", "mixer" (FFGL 2), or "unknown".
const char* pluginTypeName(FFUInt32 type, Generation generation);
// "1.500" for FFGL 1.5 (the minor as three digits), "2.1" for FFGL 2.
std::string apiVersionText(const PluginDescription& plugin);

}  // namespace ffglhost
