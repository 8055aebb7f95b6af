#pragma once
// What the render hands the plug-in as its input, frame by frame: a still picture, the frames
// of a video, the built-in moving test pattern, or nothing.
#include <deque>
#include <future>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "ffglhost/Image.h"
#include "media/TestPattern.h"
#include "media/VideoReader.h"

namespace ffglhost {

class FrameSource {
public:
    enum class Kind { None, Picture, Video, Pattern };

    // The size the test pattern is drawn at without --size.
    static constexpr int patternWidth = 1280;
    static constexpr int patternHeight = 720;

    // Opens `path` as a picture stb_image decodes or else as a video ffmpeg reads (a FIFO or a
    // device as a video stream), or the test
    // pattern for an empty path, or nothing (`none`). A video and the pattern come at
    // width x height when both are positive, at their own size when both are 0; a picture
    // always at its own. A video comes at `frameRate` when it is positive (frames repeated or
    // dropped), else at its own. False with `error` set when the file is neither.
    bool open(const std::string& path, bool none, int width, int height, std::string& error,
              double frameRate = 0);

    Kind kind() const { return sourceKind; }
    // The input's size (0 x 0 for none).
    int width() const { return picture.width; }
    int height() const { return picture.height; }
    // The video's frames per second; 0 when it does not tell and for the other kinds.
    double frameRate() const { return sourceKind == Kind::Video ? video->frameRate() : 0.0; }
    // The video's length in seconds; 0 when it does not tell and for the other kinds.
    double duration() const { return sourceKind == Kind::Video ? video->duration() : 0.0; }
    // Whether the input is a video read once as it comes (standard input, a FIFO, a device).
    bool isStream() const { return sourceKind == Kind::Video && streamed; }
    // What the user should hear about the input once (a length clipped, fields not separated).
    std::vector<std::string> notes() const { return sourceKind == Kind::Video ? video->notes() : std::vector<std::string>(); }
    // Whether the input is a video with a sound track.
    bool hasSound() const { return sourceKind == Kind::Video && !video->soundCodec().empty(); }
    // Its codec and length (0: not told).
    std::string soundCodec() const { return hasSound() ? video->soundCodec() : ""; }
    double soundSeconds() const { return hasSound() ? video->soundSeconds() : 0.0; }
    // "the test pattern", "no input", "standard input", or the file's path.
    std::string name() const;

    // Moves on to the frame at `seconds` into the run. False at the end of a video, with
    // error() empty, or when decoding failed, with error() set.
    bool advance(double seconds);
    // Starts drawing the test pattern of `seconds` on a worker thread of its own, for the
    // advance() to that time, so that it is drawn while the plug-in draws the frames before;
    // nothing for the other kinds, or for a time prepared already.
    void prepare(double seconds);
    // The current frame; empty for none.
    const Image& frame() const { return picture; }
    // Whether advance() gave a new picture, which the host uploads again.
    bool frameChanged() const { return changed; }
    const std::string& error() const { return lastError; }

private:
    bool openVideo(int width, int height, double frameRate, const std::string& pictureError, std::string& error);
    bool openStream(int width, int height, double frameRate, std::string& error);

    Kind sourceKind = Kind::None;
    std::string path;
    Image picture;
    std::unique_ptr<ffglmedia::VideoReader> video;
    std::unique_ptr<ffglmedia::TestPattern> pattern;
    std::deque<std::pair<double, std::future<Image>>> preparedPatterns;  // oldest first
    bool streamed = false;
    bool changed = false;
    int framesGiven = 0;
    std::string lastError;
};

}  // namespace ffglhost
