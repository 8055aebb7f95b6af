/*
 * Keeps one number per control target, at the target's index in targets.all(), and passes changes
 * on to the plug-in chain. The constructor fills the numbers from defaults and settings, apply
 * updates them from messages once a frame, and overlayLines formats them. Message targets are used
 * as indexes unchecked, so they must come from the same ControlTargets, which has to outlive this
 * object because only a reference is kept.
 */
#include "play/ControlState.h"

#include <cstdio>
#include <cstdlib>

#include "PluginChain.h"
#include "play/FrameTimes.h"

namespace ffglhost {

ControlState::ControlState(const ControlTargets& targets, const PlayOptions& options) : targets(targets) {
    for (const ControlTarget& target : targets.all()) {
        float value = target.parameter.defaultValue;
        // The loop doesn't stop at a match, so the last of several settings for one name wins.
        // Text that strtof can't read as a number counts as 0.
        for (const ParameterSetting& setting : options.chain[target.link].settings)
            if (setting.name == target.parameter.name)
                value = setting.value == "true"    ? 1.0f
                        : setting.value == "false" ? 0.0f
                                                   : std::strtof(setting.value.c_str(), nullptr);
        current.push_back(value);
    }
}

void ControlState::apply(PluginChain& chain, const std::vector<ControlMessage>& messages) {
    // Releasing comes before the new messages, so an event fired again in this batch goes to 0 and
    // then to 1, which the plug-in can see as a new press.
    for (int index : fired) {
        const ControlTarget& target = targets.all()[index];
        chain.setParameter(target.link, target.parameter.number, 0.0f);
        current[index] = 0.0f;
    }
    // Must be emptied before the loop below, which collects the events to release on the next
    // call.
    fired.clear();
    for (const ControlMessage& message : messages) {
        const ControlTarget& target = targets.all()[message.target];
        last = message.origin;
        if (message.isText) {
            chain.setParameterText(target.link, target.parameter.number, message.text);
            // A text has no number to keep, so its entry in current stays as it was.
            continue;
        }
        chain.setParameter(target.link, target.parameter.number, message.value);
        current[message.target] = message.value;
        // An event sent twice in one batch is listed twice; the second release only sends 0 again.
        if (target.isEvent()) fired.push_back(message.target);
    }
}

std::vector<std::string> ControlState::overlayLines(const FrameTimes& times, int picked) const {
    char line[256];
    std::snprintf(line, sizeof line, "%.1f fps   %d late", times.recentRate(), times.lateFrames());
    std::vector<std::string> lines = {line};
    for (size_t i = 0; i < targets.all().size(); ++i) {
        const ControlTarget& target = targets.all()[i];
        const std::string key = target.key != 0 ? std::string("[") + target.key + "] " : "";
        if (target.isEvent()) std::snprintf(line, sizeof line, "%s%s  event", key.c_str(), target.address.c_str());
        else if (target.parameter.type == FF_TYPE_TEXT)
            std::snprintf(line, sizeof line, "%s  text", target.address.c_str());
        else {
            char value[16];
            if (target.parameter.type == FF_TYPE_BOOLEAN) std::snprintf(value, sizeof value, "%s", current[i] > 0.5f ? "on" : "off");
            else std::snprintf(value, sizeof value, "%.2f", current[i]);
            // With nothing picked, picked is -1 and no line is marked.
            const bool isPicked = static_cast<int>(i) == picked;
            std::snprintf(line, sizeof line, "%s%s  %s%s", isPicked ? "> " : "", target.address.c_str(), value,
                          isPicked ? "  (Up, Down)" : "");
        }
        lines.push_back(line);
    }
    lines.push_back("last: " + (last.empty() ? std::string("none") : last));
    lines.push_back("Tab pick  Up/Down move  o overlay  f full screen  Esc end");
    return lines;
}

}  // namespace ffglhost
