#pragma once
// The keys of play: each event of the chain on a key of its own (1 to 9, then 0), Tab and
// Shift-Tab to pick a parameter, Up and Down to move it (by 0.05; a boolean on and off), o for
// the overlay, f for full screen, Esc to end.
#include <string>
#include <vector>

#include "play/ControlQueue.h"
#include "play/ControlTargets.h"

namespace ffglhost {

enum class KeyAction { Nothing, Control, Pick, Overlay, Fullscreen, Quit };

class KeyControl {
public:
    explicit KeyControl(const ControlTargets& targets);

    // What the key (an SDL keycode) does; Control fills `message` from `values`, the targets'
    // values as they are now.
    KeyAction press(int key, bool shift, const std::vector<float>& values, ControlMessage& message);
    // The parameter Up and Down move, or -1 when the chain has none.
    int picked() const { return current; }

private:
    const ControlTargets& targets;
    std::vector<int> movable;  // targets that take a value
    int current = -1;
};

// The keys as --help-keys lists them, a line each.
std::vector<std::string> keyLines(const ControlTargets& targets);

}  // namespace ffglhost
