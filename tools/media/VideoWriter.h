#pragma once
// An H.264 MP4 file encoded by Debian's ffmpeg program (libx264, yuv420p, the index at the
// front for streaming) from frames piped into it, with an optional audio track from a WAV
// file. The program rather than the libraries, for the reasons VideoReader.h gives; ffmpeg
// runs from an argument vector and flips the bottom-row-first frames upright.
#include <string>

#include "media/ChildProcess.h"
#include "media/Image.h"

namespace ffglmedia {

class VideoWriter {
public:
    VideoWriter() = default;
    // Finishes the file as close() does.
    ~VideoWriter() { close(); }
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Starts encoding into `path` (replaced if it exists) at `frameRate` frames per second.
    // width and height must be positive and even (yuv420p halves them). With `wavPath` the
    // file gets its sound as AAC: cut at the video's end when longer, padded with silence when
    // shorter, so that no frame is lost. False with error() set when an argument is out of
    // range, the output cannot be written, the WAV file cannot be read, or ffmpeg cannot run.
    bool open(const std::string& path, int width, int height, double frameRate,
              const std::string& wavPath = std::string());
    // Appends one frame of the size given to open(). A frame of another size is refused and
    // the video goes on; false with error() set then, or when the encoder has stopped.
    bool writeFrame(const Image& frame);
    // Ends the input and waits for ffmpeg to finish the file. False with error() set when it
    // failed or no frame was written; false as well when nothing was open.
    bool close();

    bool isOpen() const { return encoder.isRunning(); }
    int framesWritten() const { return frameCount; }
    const std::string& error() const { return lastError; }

private:
    bool fail(const std::string& reason);

    ChildProcess encoder;
    std::string videoPath;
    int videoWidth = 0;
    int videoHeight = 0;
    int frameCount = 0;
    std::string lastError;
};

}  // namespace ffglmedia
