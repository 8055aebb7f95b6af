/*
 * Decides what one OSC message means for the chain: a control to queue, nothing, or a problem to
 * report. The address picks the target, whose kind then sets how many arguments and which types
 * and values will do. target and origin are filled in before those checks, so message counts only
 * when Control is returned.
 */
#include "play/OscMessages.h"

#include <cmath>

namespace ffglhost {

namespace {

// T and F count as numbers because they arrive as 1 and 0, so a T can fire an event.
bool isNumber(char type) {
    return type == 'i' || type == 'h' || type == 'f' || type == 'd' || type == 'T' || type == 'F';
}

}  // namespace

OscMeaning readOscMessage(const ControlTargets& targets, const std::string& path,
                          const std::vector<OscArgument>& arguments, ControlMessage& message,
                          std::string& problem) {
    const int index = targets.findAddress(path);
    if (index < 0) {
        problem = "OSC: nothing at " + path + " (the addresses: " + targets.addresses() + ")";
        return OscMeaning::Unknown;
    }
    const ControlTarget& target = targets.all()[index];
    message.target = index;
    message.origin = "OSC " + path;
    const bool text = target.parameter.type == FF_TYPE_TEXT;
    // Only an event may come without an argument, which then counts as 1.
    if (arguments.size() > 1 || (arguments.empty() && !target.isEvent())) {
        problem = "OSC: " + path + " wants " + (text ? "one text" : target.isEvent() ? "no value or 1" : "one value") +
                  ", not " + std::to_string(arguments.size()) + " arguments";
        return OscMeaning::Malformed;
    }
    if (arguments.empty()) {
        message.value = 1.0f;
        return OscMeaning::Control;
    }
    const OscArgument& argument = arguments.front();
    if (text) {
        if (argument.type != 's') {
            problem = "OSC: " + path + " wants a text (type s), not type " + std::string(1, argument.type);
            return OscMeaning::Malformed;
        }
        message.isText = true;
        message.text = argument.text;
        message.origin += " \"" + argument.text + "\"";
        return OscMeaning::Control;
    }
    // The isfinite test is what stops a NaN, for which both range comparisons are false.
    if (!isNumber(argument.type) || !std::isfinite(argument.number) || argument.number < 0.0 ||
        argument.number > 1.0 || (target.isEvent() && argument.number != 0.0 && argument.number != 1.0)) {
        problem = "OSC: " + path + (target.isEvent() ? " fires on 1 or no value" : " wants a number from 0 to 1") +
                  ", not " + (argument.type == 's' ? "\"" + argument.text + "\"" : "a value of type " + std::string(1, argument.type));
        return OscMeaning::Malformed;
    }
    // A button that sends 1 when pressed and 0 when released thus fires once, and its release is
    // no error.
    if (target.isEvent() && argument.number == 0.0) return OscMeaning::Nothing;
    message.value = static_cast<float>(argument.number);
    char shown[32];
    // A value of 0.25 ends the origin as " 0.25"; %g keeps to six significant digits, well within
    // 32 bytes.
    std::snprintf(shown, sizeof shown, " %g", argument.number);
    message.origin += shown;
    return OscMeaning::Control;
}

}  // namespace ffglhost
