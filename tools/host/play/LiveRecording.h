#pragma once
// --record: the chain's frames, read back through pixel buffers while the next frame is drawn,
// into a video by the renderer's encoders (fed on a thread of their own), at the window's
// refresh rate, with the looped input's sound. Ending it finishes a playable file.
#include <string>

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
    // Queues the frame just drawn into `framebuffer` and hands the one before it to the encoder;
    // false with error() set when the video failed.
    bool add(const HostFramebuffer& framebuffer);
    // The last frame in, the file finished; false with error() set when it failed.
    bool close();
    int frames() const { return framesTaken; }
    const std::string& path() const { return filePath; }
    const std::string& error() const { return lastError; }

private:
    bool writeOldest();

    FrameReadback readback{1};
    ffglmedia::QueuedVideoWriter video;
    Image frame;
    std::string filePath;
    int framesTaken = 0;
    bool open_ = false;
    std::string lastError;
};

}  // namespace ffglhost
