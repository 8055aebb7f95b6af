/*
 * Translates the names and texts of the command line into parameter numbers with a float or a
 * string, and enters them in the caller's schedule. Settings go in first, all at time 0, then the
 * events; both find their parameter through the same lookup, by name and then by number. The first
 * one that does not fit is reported through complain and ends the build. What was entered before
 * it stays, so the schedule of a failed call is incomplete.
 */
#include "RenderSchedule.h"

#include <cstdlib>

#include "ToolSetup.h"

namespace ffglhost {

namespace {

// A name the description knows wins over a number: "2" is first looked for as a name, and only
// then as parameter number 2.
const ParameterInfo* findParameter(const PluginDescription& plugin, const std::string& name) {
    if (const ParameterInfo* parameter = plugin.findParameter(name)) return parameter;
    char* end = nullptr;
    const unsigned long number = std::strtoul(name.c_str(), &end, 10);
    // strtoul reads an empty text as 0 and stops at its terminator, so without the empty test it
    // would pick parameter 0. "2x" stops at the x and is refused.
    if (name.empty() || *end != '\0') return nullptr;
    for (const ParameterInfo& parameter : plugin.parameters)
        if (parameter.number == number) return &parameter;
    return nullptr;
}

std::string parameterNames(const PluginDescription& plugin, bool eventsOnly) {
    std::string names;
    for (const ParameterInfo& parameter : plugin.parameters) {
        if (eventsOnly && parameter.type != FF_TYPE_EVENT) continue;
        names += (names.empty() ? "" : ", ") + parameter.name;
    }
    // Keeps the brackets of the messages from being empty when nothing is listed.
    return names.empty() ? "none" : names;
}

// An option's elements by name, for messages.
std::string elementNames(const ParameterInfo& parameter) {
    std::string names;
    for (const ParameterElement& element : parameter.elements) names += (names.empty() ? "" : ", ") + element.name;
    return names;
}

// Values: a text for text (and FFGL 2 file) parameters; an element's name or value for
// options; a number, or true / false, for the others.
bool scheduleSetting(const PluginDescription& plugin, const ParameterSetting& setting,
                     ParameterSchedule& schedule) {
    const ParameterInfo* parameter = findParameter(plugin, setting.name);
    if (parameter == nullptr) {
        complain("the plug-in has no parameter " + setting.name + " (it has: " +
                 parameterNames(plugin, false) + ")");
        return false;
    }
    // Tested before the conversions below, so that "true" or "12" given to a text parameter stays
    // text.
    if (parameter->isText(plugin.generation)) {
        schedule.setTextAt(0.0, parameter->number, setting.value);
        return true;
    }
    // Element names come before numbers: for an element named "2" with the value 5, the setting 2
    // schedules 5.
    for (const ParameterElement& element : parameter->elements)
        if (element.name == setting.value) {
            schedule.setAt(0.0, parameter->number, element.value);
            return true;
        }
    float value = 0.0f;
    char* end = nullptr;
    if (setting.value == "true") value = 1.0f;
    else if (setting.value == "false") value = 0.0f;
    else {
        value = std::strtof(setting.value.c_str(), &end);
        if (setting.value.empty() || *end != '\0') {
            complain("--set " + setting.name + " wants " +
                     (parameter->elements.empty() ? "a number, true or false"
                                                  : "one of its elements (" + elementNames(*parameter) + ") or a number"));
            return false;
        }
    }
    schedule.setAt(0.0, parameter->number, value);
    return true;
}

}  // namespace

bool buildSchedule(const Options& options, double framesPerSecond, const PluginDescription& plugin,
                   ParameterSchedule& schedule) {
    for (const ParameterSetting& setting : options.settings)
        if (!scheduleSetting(plugin, setting, schedule)) return false;
    for (const EventFiring& event : options.events) {
        const ParameterInfo* parameter = findParameter(plugin, event.name);
        // The lookup also finds parameters that are not events, so the type has to be tested too.
        if (parameter == nullptr || parameter->type != FF_TYPE_EVENT) {
            complain("the plug-in has no event " + event.name + " (its events: " +
                     parameterNames(plugin, true) + ")");
            return false;
        }
        // The last argument is the length of one frame, 0.04 s at 25 frames per second.
        schedule.fireEventAt(event.seconds, parameter->number, 1.0 / framesPerSecond);
    }
    return true;
}

}  // namespace ffglhost
