/*
 * Turns the command line's input paths into one entry per plug-in slot, or refuses a count that
 * does not fit the plug-in.
 */
#include "InputSlots.h"

#include <algorithm>

namespace ffglhost {

namespace {

std::string inputs(FFUInt32 count) {
    return std::to_string(count) + (count == 1 ? " input" : " inputs");
}

}  // namespace

bool planInputSlots(const Options& options, const PluginDescription& plugin,
                    std::vector<std::string>& slots, std::string& error) {
    slots.clear();
    const FFUInt32 given = static_cast<FFUInt32>(options.inputPaths.size());
    if (options.noInput) {
        if (plugin.minInputs == 0) return true;
        error = "the plug-in needs at least " + inputs(plugin.minInputs) + "; --no-input gives it none";
        return false;
    }
    if (given > plugin.maxInputs) {
        error = "the plug-in takes at most " + inputs(plugin.maxInputs) + ", and " +
                std::to_string(given) + " --input were given";
        return false;
    }
    slots = options.inputPaths;
    // With no path given, a plug-in taking 0 to 2 inputs still gets one slot, min(2, max(1, 0)) =
    // 1, and one taking none gets min(0, 1) = 0. Given paths are padded only up to the minimum.
    const FFUInt32 wanted = given > 0 ? plugin.minInputs : std::min(plugin.maxInputs, std::max(1u, plugin.minInputs));
    if (slots.size() < wanted) slots.resize(wanted);
    return true;
}

}  // namespace ffglhost
