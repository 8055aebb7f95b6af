/*
 * Translates key presses into actions for the caller. press changes nothing but the picked
 * parameter; for Control it leaves the target, the new value and the origin in message. The values
 * passed in must be indexed like targets.all().
 */
#include "play/KeyControl.h"

#include <SDL.h>

#include <algorithm>

namespace ffglhost {

namespace {

// The help text in keyLines writes this step out as 0.05, so the two have to change together.
constexpr float step = 0.05f;

}  // namespace

KeyControl::KeyControl(const ControlTargets& targets) : targets(targets) {
    for (size_t i = 0; i < targets.all().size(); ++i) {
        const ControlTarget& target = targets.all()[i];
        // Events and texts have no value to step through, so Tab passes over them.
        if (!target.isEvent() && target.parameter.type != FF_TYPE_TEXT) movable.push_back(static_cast<int>(i));
    }
    if (!movable.empty()) current = movable.front();
}

KeyAction KeyControl::press(int key, bool shift, const std::vector<float>& values, ControlMessage& message) {
    if (key == SDLK_ESCAPE) return KeyAction::Quit;
    if (key == SDLK_o) return KeyAction::Overlay;
    if (key == SDLK_f || key == SDLK_F11) return KeyAction::Fullscreen;
    if (key == SDLK_TAB && !movable.empty()) {
        const auto at = std::find(movable.begin(), movable.end(), current) - movable.begin();
        const auto count = static_cast<long>(movable.size());
        // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from
        // turning negative: with three parameters, Shift-Tab at 0 gives 2 % 3 = 2, the last.
        current = movable[static_cast<size_t>((at + (shift ? count - 1 : 1)) % count)];
        return KeyAction::Pick;
    }
    if ((key == SDLK_UP || key == SDLK_DOWN) && current >= 0) {
        const ControlTarget& target = targets.all()[current];
        const bool up = key == SDLK_UP;
        message.target = current;
        // A boolean is set, not toggled, so a second Up leaves it on. Other values stop at the
        // ends: 0.98 and Up gives 1.
        message.value = target.parameter.type == FF_TYPE_BOOLEAN
                            ? (up ? 1.0f : 0.0f)
                            : std::clamp(values[current] + (up ? step : -step), 0.0f, 1.0f);
        message.origin = std::string("key ") + (up ? "Up " : "Down ") + target.address;
        return KeyAction::Control;
    }
    // The range is checked before the cast, since SDL's codes for keys without a character are
    // large and would be cut to a wrong one: Caps Lock, 0x40000039, would turn into '9'.
    const int event = key > 0 && key < 128 ? targets.findKey(static_cast<char>(key)) : -1;
    if (event < 0) return KeyAction::Nothing;
    message.target = event;
    message.value = 1.0f;
    message.origin = std::string("key ") + static_cast<char>(key) + " " + targets.all()[event].address;
    return KeyAction::Control;
}

std::vector<std::string> keyLines(const ControlTargets& targets) {
    std::vector<std::string> lines;
    for (const ControlTarget& target : targets.all())
        if (target.key != 0) lines.push_back(std::string(1, target.key) + "          fire " + target.address);
    lines.push_back("Tab        pick the next parameter (Shift-Tab: the one before)");
    lines.push_back("Up, Down   move the picked parameter by 0.05 (a boolean: on, off)");
    lines.push_back("o          show or hide the overlay");
    lines.push_back("f, F11     full screen or a window");
    lines.push_back("Esc        end (closing the window or Ctrl-C too)");
    return lines;
}

}  // namespace ffglhost
