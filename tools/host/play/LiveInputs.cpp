#include "play/LiveInputs.h"

#include "ToolSetup.h"
#include "ffglhost/HostSession.h"

namespace ffglhost {

namespace {

// Test-pattern frames drawn ahead on worker threads, as the render does.
constexpr int patternFramesAhead = 3;
// A video that tells no rate of its own plays at this one.
constexpr double defaultVideoRate = 30.0;

}  // namespace

bool LiveInputs::open(const std::vector<std::string>& paths, int width, int height) {
    videoWidth = width;
    videoHeight = height;
    for (const std::string& path : paths) {
        auto source = std::make_unique<FrameSource>();
        std::string error;
        if (!source->open(path, false, videoWidth, videoHeight, error)) {
            complain(error);
            return false;
        }
        if (videoWidth == 0) {
            videoWidth = source->width();
            videoHeight = source->height();
        }
        Slot slot;
        slot.path = path;
        slot.videoRate = source->frameRate() > 0.0 ? source->frameRate() : defaultVideoRate;
        slots.push_back(slot);
        sources.push_back(std::move(source));
    }
    return true;
}

const FrameSource* LiveInputs::soundSource() const {
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i]->hasSound() && !sources[i]->isStream())
            return sources[i].get();
    return nullptr;
}

bool LiveInputs::makeTextures(const HostSession& session) {
    for (const auto& source : sources) {
        owned.push_back(std::make_unique<HostTexture>());
        if (!source->frame().isEmpty() && !session.makeInputTexture(*owned.back(), source->frame())) {
            complain("cannot make the input texture");
            return false;
        }
        inputs.push_back(owned.back().get());
    }
    return true;
}

// A video's frames are read as the wall clock reaches them: none when the window refreshes
// faster than the video's rate, several (the late ones skipped) when it draws slower.
bool LiveInputs::advanceVideo(size_t index, double seconds) {
    FrameSource& source = *sources[index];
    Slot& slot = slots[index];
    bool read = false;
    while (!slot.ended && slot.loopStart + slot.videoFrames / slot.videoRate <= seconds) {
        if (source.advance(seconds)) {
            ++slot.videoFrames;
            read = true;
            continue;
        }
        if (!source.error().empty()) {
            complain(source.error());
            return false;
        }
        if (source.isStream() || slot.videoFrames == 0) {
            slot.ended = true;
            break;
        }
        std::string error;
        if (!source.open(slot.path, false, videoWidth, videoHeight, error)) {
            complain(error);
            return false;
        }
        slot.loopStart = seconds;
        slot.videoFrames = 0;
    }
    if (read && !owned[index]->update(source.frame())) {
        complain("cannot update the input texture");
        return false;
    }
    return true;
}

bool LiveInputs::advance(int frame, double seconds, double framesPerSecond) {
    for (size_t i = 0; i < sources.size(); ++i) {
        FrameSource& source = *sources[i];
        if (source.kind() == FrameSource::Kind::Video) {
            if (!advanceVideo(i, seconds)) return false;
            continue;
        }
        // The pattern moves with the frame count, so that frames drawn ahead are the ones wanted.
        if (!source.advance(frame / framesPerSecond)) {
            complain(source.error());
            return false;
        }
        if (source.frameChanged() && !owned[i]->update(source.frame())) {
            complain("cannot update the input texture");
            return false;
        }
        for (int ahead = 1; ahead <= patternFramesAhead; ++ahead) source.prepare((frame + ahead) / framesPerSecond);
    }
    return true;
}

}  // namespace ffglhost
