/*
 * Searches the parameters in order for an exact name; the first of equal names wins, and the
 * pointer holds only while the list is unchanged.
 */
#include "ffglhost/PluginDescription.h"

namespace ffglhost {

const ParameterInfo* PluginDescription::findParameter(const std::string& parameterName) const {
    for (const ParameterInfo& parameter : parameters)
        if (parameter.name == parameterName) return &parameter;
    return nullptr;
}

}  // namespace ffglhost
