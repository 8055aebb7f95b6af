/*
 * Looks up parameters by exact name and puts a plug-in's type and API version into words for
 * display.
 */
#include "ffglhost/PluginDescription.h"

#include <cstdio>

#include "ffgl/FFGL2.h"

namespace ffglhost {

const ParameterInfo* PluginDescription::findParameter(const std::string& parameterName) const {
    // The first of several equal names wins; the pointer goes stale once the parameters vector
    // changes.
    for (const ParameterInfo& parameter : parameters)
        if (parameter.name == parameterName) return &parameter;
    return nullptr;
}

const char* pluginTypeName(FFUInt32 type, Generation generation) {
    if (type == FF_EFFECT) return "effect";
    if (type == FF_SOURCE) return "source";
    if (type == FF_MIXER && generation == Generation::Ffgl2) return "mixer";
    return "unknown";
}

std::string apiVersionText(const PluginDescription& plugin) {
    char text[32];
    // FFGL 1 pads the minor to three digits, so 1 and 5 give 1.005.
    std::snprintf(text, sizeof text, plugin.generation == Generation::Ffgl1 ? "%u.%03u" : "%u.%u",
                  plugin.apiMajorVersion, plugin.apiMinorVersion);
    return text;
}

}  // namespace ffglhost
