#pragma once
// The parameters' values as the controls set them, the events fired a frame ago (let go on the
// next, as a host's button is), and the last message received, for the overlay.
#include <string>
#include <vector>

#include "play/ControlQueue.h"
#include "play/ControlTargets.h"
#include "play/PlayOptions.h"

namespace ffglhost {

class FrameTimes;
class PluginChain;

class ControlState {
public:
    // The values start at the defaults, or where --set put them.
    ControlState(const ControlTargets& targets, const PlayOptions& options);

    // Lets go of the events fired the frame before, then sends every message to its plug-in.
    void apply(PluginChain& chain, const std::vector<ControlMessage>& messages);
    const std::vector<float>& values() const { return current; }
    // The overlay's lines: the rate, every parameter with its address, value and key, the
    // parameter `picked` for Up and Down, and the last message.
    std::vector<std::string> overlayLines(const FrameTimes& times, int picked) const;

private:
    const ControlTargets& targets;
    std::vector<float> current;
    std::vector<int> fired;  // events to let go at the next frame
    std::string last;
};

}  // namespace ffglhost
