#pragma once
// The inputs of play, one per input slot of the first plug-in, each as a host texture: the test
// pattern moving with the frames, a still picture, a video played at its own rate and from the
// start again at its end, a camera or a stream on standard input (both through ffmpeg, until
// they end).
#include <memory>
#include <string>
#include <vector>

#include "FrameSource.h"
#include "ffglhost/HostTexture.h"

namespace ffglhost {

class HostSession;

class LiveInputs {
public:
    // Opens every slot ("" the test pattern); a video comes at width x height when both are
    // positive. False with the reason printed.
    bool open(const std::vector<std::string>& slots, int width, int height);
    // The first input's size (0 x 0 without inputs).
    int width() const { return sources.empty() ? 0 : sources.front()->width(); }
    int height() const { return sources.empty() ? 0 : sources.front()->height(); }
    // The first video input that plays its sound (not a stream: standard input, a camera), or null.
    const FrameSource* soundSource() const;

    // With the GL context current: the textures, made by the host's session as it pads them.
    bool makeTextures(const HostSession& session);
    // Moves every input on to frame `frame` at `seconds` of the run, for the refresh rate
    // `framesPerSecond`; false with the reason printed when one fails (a stream that ended
    // stays at its last picture).
    bool advance(int frame, double seconds, double framesPerSecond);
    const std::vector<const HostTexture*>& textures() const { return inputs; }

private:
    struct Slot {
        std::string path;
        double videoRate = 0.0;   // a video's own frames per second
        int videoFrames = 0;      // frames read since it began again
        double loopStart = 0.0;   // when it began again
        bool ended = false;       // a stream or a camera that ended
    };
    bool advanceVideo(size_t index, double seconds);

    std::vector<std::unique_ptr<FrameSource>> sources;
    std::vector<Slot> slots;
    std::vector<std::unique_ptr<HostTexture>> owned;
    std::vector<const HostTexture*> inputs;
    int videoWidth = 0;
    int videoHeight = 0;
};

}  // namespace ffglhost
