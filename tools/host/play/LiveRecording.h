#pragma once
// --record: the chain's frames, read back through pixel buffers while the next frame is drawn,
// into a video by the renderer's encoders (fed on a thread of their own), at the window's
// refresh rate and in real time: a frame shown late stands in the video for every refresh it
// was shown over, so that the video keeps its pace and its sound (the looped input's). Ending
// it finishes a playable file.
#include <string>
#include <vector>

#include "ffglhost/FrameReadback.h"
#include "media/QueuedVideoWriter.h"

namespace ffglhost {

class HostFramebuffer;

class LiveRecording {
public:
    // Starts the encoder; false with error() set when the file cannot be written (or exists,
    // without `overwrite`).
    bool open(const std::string& path, bool overwrite, int width, int height, double framesPerSecond,
              const std::string& soundPath);
    // Queues the frame just drawn into `framebuffer`, shown `seconds` after the recording began,
    // and hands the one before it to the encoder; false with error() set when the video failed.
    bool add(const HostFramebuffer& framebuffer, double seconds);
    // The last frame in, the file finished; false with error() set when it failed.
    bool close();
    // Frames in the video, the repeated ones among them.
    int frames() const { return framesWritten; }
    const std::string& path() const { return filePath; }
    const std::string& error() const { return lastError; }

private:
    bool writeOldest();

    FrameReadback readback{1};
    ffglmedia::QueuedVideoWriter video;
    Image frame;
    std::string filePath;
    double rate = 0.0;
    int framesTaken = 0;
    int framesWritten = 0;
    std::vector<int> due;  // per frame in flight: the video's frame count once it is written
    bool open_ = false;
    std::string lastError;
};

}  // namespace ffglhost
