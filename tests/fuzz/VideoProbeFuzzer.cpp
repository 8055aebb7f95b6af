// ffprobe's lines about a file's streams: the input holds what it says of the video stream
// and, after the first NUL byte, of the audio stream. A video that reads has a size within the
// render's frame bound, a rate and a length within its bounds, and a finite sound length; one
// that does not says why.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/RenderBounds.h"
#include "media/VideoProbeOutput.h"

namespace {

void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// A finite number from 0 to `most`.
bool within(double value, double most) {
    return std::isfinite(value) && value >= 0 && value <= most;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = std::min(text.find('\0'), text.size());
    ffglmedia::VideoInfo info;
    std::string error;
    if (!ffglmedia::readVideoProbe("clip.mp4", text.substr(0, split), info, error)) {
        if (error.empty()) fail("a video refused without a reason");
        return 0;
    }
    ffglmedia::readAudioProbe(split < text.size() ? text.substr(split + 1) : std::string(), info);
    if (!within(info.frameRate, ffglmedia::highestFrameRate) || !within(info.durationSeconds, ffglmedia::longestRunSeconds) ||
        !within(info.audioSeconds, HUGE_VAL))
        fail("a rate of " + std::to_string(info.frameRate) + ", a length of " + std::to_string(info.durationSeconds) +
             " s or a sound of " + std::to_string(info.audioSeconds) + " s");
    if (info.width <= 0 || info.height <= 0 || info.width > ffglmedia::largestSide ||
        info.height > ffglmedia::largestSide ||
        static_cast<long long>(info.width) * info.height > ffglmedia::mostFramePixels)
        fail("a video of " + std::to_string(info.width) + "x" + std::to_string(info.height));
    return 0;
}
