/*
 * Turns one parameter event into a line of text by asking the plug-in for the present state of
 * what the event's flags name, since the event itself carries only a parameter number and flags.
 * describeParameterEvent finds the parameter in the description, then adds one phrase per known
 * flag, using the helpers above it for values and elements. Some queries go through the instance
 * and others straight to the library.
 */
#include "ffglhost/ParameterEvents.h"

#include <cstdio>

#include "ffglhost/Ffgl2Queries.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace ffglhost {

namespace {

constexpr uint64_t knownFlags =
    FF_EVENT_FLAG_VISIBILITY | FF_EVENT_FLAG_DISPLAY_NAME | FF_EVENT_FLAG_VALUE | FF_EVENT_FLAG_ELEMENTS;

std::string number(float value) {
    char text[32];
    // Six significant digits hide the float's rounding: 0.7f widens to about 0.69999999 and still
    // prints as 0.7.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string valueText(PluginInstance& instance, const ParameterInfo* parameter, FFUInt32 index, Generation generation) {
    const FFWord value = instance.getParameter(index);
    // Tested first because a text answer is an address, not a float's bits; an unlisted parameter
    // is read as a number.
    if (parameter != nullptr && parameter->isText(generation)) return "\"" + answeredString(value) + "\"";
    return isFail(value) ? "FF_FAIL" : number(ffFloatOf(value));
}

std::string elementsText(PluginLibrary& library, FFUInt32 index) {
    // Asked afresh, since the list in the plug-in's description may predate the event; two
    // elements come out as "A" 0, "B" 1.
    ParameterInfo reread;
    reread.number = index;
    reread.type = FF_TYPE_OPTION;
    readFfgl2Details(library, reread);
    std::string text;
    for (const ParameterElement& element : reread.elements)
        text += (text.empty() ? "\"" : ", \"") + element.name + "\" " + number(element.value);
    return text.empty() ? "none" : text;
}

}  // namespace

std::string describeParameterEvent(const FFGL2ParameterEvent& event, PluginLibrary& library,
                                   PluginInstance& instance, const PluginDescription& plugin) {
    const FFUInt32 index = event.parameterNumber;
    const ParameterInfo* parameter = nullptr;
    for (const ParameterInfo& known : plugin.parameters)
        if (known.number == index) parameter = &known;
    std::string text = "parameter " + std::to_string(index);
    if (parameter != nullptr) text += " \"" + parameter->name + "\"";
    std::string changes;
    const auto add = [&changes](const std::string& change) { changes += (changes.empty() ? ": " : ", ") + change; };
    if (event.flags & FF_EVENT_FLAG_VISIBILITY) {
        // Sent with call, so a refusal shows here as unknown and is not logged as a failure.
        const FFWord visible = library.call(FF_GET_PARAMETER_VISIBILITY, ffNumber(index), instance.identifier());
        add(isFail(visible) ? "visibility unknown" : answerNumber(visible) != 0 ? "visible" : "hidden");
    }
    if (event.flags & FF_EVENT_FLAG_VALUE) add("value " + valueText(instance, parameter, index, plugin.generation));
    if (event.flags & FF_EVENT_FLAG_DISPLAY_NAME) {
        std::string name;
        add(instance.displayName(index, name) ? "display name \"" + name + "\"" : "no display name");
    }
    if (event.flags & FF_EVENT_FLAG_ELEMENTS) add("elements " + elementsText(library, index));
    if (event.flags & ~knownFlags) {
        char flags[48];
        std::snprintf(flags, sizeof flags, "flags 0x%llx", static_cast<unsigned long long>(event.flags & ~knownFlags));
        add(flags);
    }
    return text + (changes.empty() ? ": no flags" : changes);
}

}  // namespace ffglhost
