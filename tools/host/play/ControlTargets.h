#pragma once
// What the controls of play reach: every parameter of every plug-in of the chain, each with its
// OSC address "/PLUGIN/PARAMETER" (names in lower case, other characters than letters and
// digits as '-'; a plug-in's second appearance in the chain is "/PLUGIN-2/..."), and every
// event on a key of its own: 1 to 9, then 0.
#include <string>
#include <vector>

#include "ffglhost/PluginDescription.h"

namespace ffglhost {

struct ControlTarget {
    size_t link = 0;  // the plug-in's place in the chain
    ParameterInfo parameter;
    std::string address;  // "/frostmirth/shake"
    char key = 0;         // an event's key, 0 for none
    bool isEvent() const { return parameter.type == FF_TYPE_EVENT; }
};

class ControlTargets {
public:
    // The plug-ins of the chain in order.
    explicit ControlTargets(const std::vector<const PluginDescription*>& chain);

    const std::vector<ControlTarget>& all() const { return targets; }
    // The target at that OSC address, or -1.
    int findAddress(const std::string& address) const;
    // The target of an event key, or -1.
    int findKey(char key) const;
    // An address, or a parameter's name: the first plug-in of the chain that has it; -1 for none.
    int resolve(const std::string& name) const;
    // "/frostmirth/shake" and the like, separated by commas, for an error message.
    std::string addresses() const;

private:
    std::vector<ControlTarget> targets;
};

// The lower-case name with characters other than letters and digits as '-'.
std::string addressPart(const std::string& name);

}  // namespace ffglhost
