#pragma once
// Frames of a video file, decoded by Debian's ffmpeg program through a pipe.
//
// The ffmpeg program rather than its libraries: one argument vector does the demuxing,
// decoding, scaling and pixel conversion, every format the program reads works, a broken file
// can only end the child process, and nothing here follows the libraries' changing APIs.
// ffprobe tells the size first; ffmpeg then writes raw RGBA frames of exactly that size
// (scaled to it, turned upright, flipped so that the bottom row comes first).
#include <string>

#include "media/ChildProcess.h"
#include "media/Image.h"
#include "media/VideoProbe.h"

namespace ffglmedia {

class VideoReader {
public:
    VideoReader() = default;
    ~VideoReader() { close(); }
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;

    // Starts decoding `path` ("-": standard input, whose rate and length are not known ahead),
    // scaled to outputWidth x outputHeight when both are positive, at
    // the video's own size when both are 0; at `outputRate` frames per second when positive
    // (frames repeated or dropped as ffmpeg's fps filter does), else at its own rate. False
    // with error() set, naming the file and the reason, when the file is missing, is no video,
    // or the size is neither.
    bool open(const std::string& path, int outputWidth = 0, int outputHeight = 0, double outputRate = 0);
    // The same for a stream read from `fd` (a pipe, a FIFO, a device), named `name` in errors;
    // the descriptor stays the caller's.
    bool openStream(int fd, const std::string& name, int outputWidth = 0, int outputHeight = 0,
                    double outputRate = 0);
    // The next frame into `frame` (resized when needed). False at the end, with error() empty,
    // or when decoding failed, with error() set.
    bool readFrame(Image& frame);
    // Stops the decoder if it still runs and reaps it; safe to call twice.
    void close();

    bool isOpen() const { return decoder.isRunning(); }
    int width() const { return outputWidth; }
    int height() const { return outputHeight; }
    // The video's frames per second; 0 when the file does not tell.
    double frameRate() const { return info.frameRate; }
    // The video's length in seconds; 0 when the file does not tell.
    double duration() const { return info.durationSeconds; }
    // The file's sound track: its codec (empty: none) and length in seconds (0: not told); of a
    // stream, the codec alone, which the decoder names as it starts.
    const std::string& soundCodec() const { return info.audioCodec; }
    double soundSeconds() const { return info.audioSeconds; }
    // What the user should hear about the file once (see VideoInfo).
    const std::vector<std::string>& notes() const { return info.notes; }
    const std::string& error() const { return lastError; }

private:
    bool fail(const std::string& reason);
    bool openStream(int fd, int width, int height, double outputRate);
    bool readPamHeader(int& width, int& height);

    ChildProcess decoder;
    VideoInfo info;
    std::string videoPath;
    int outputWidth = 0;
    int outputHeight = 0;
    bool streamed = false;       // standard input, in PAM pictures
    bool headerPending = false;  // the first picture's header is read already
    std::string lastError;
};

}  // namespace ffglmedia
