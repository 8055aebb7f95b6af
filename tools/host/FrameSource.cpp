/*
 * Supplies input frames from one of four kinds of source: nothing, a drawn test pattern, a still
 * picture or a video. open() settles the kind, and advance() then brings `picture` up to the
 * requested time and sets `changed` when it holds a new image. For the pattern, prepare() can be
 * called ahead of advance() to have frames drawn on other threads.
 */
#include "FrameSource.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "media/PictureFile.h"

namespace ffglhost {

namespace {

constexpr int streamWaitSeconds = 5;

// The reason in "<what> <path>: <reason>", as the media pieces word their errors.
std::string reasonIn(const std::string& message, const std::string& path) {
    // With the path "a.png", "cannot read a.png: no data" gives "no data"; a message without the
    // path is returned whole.
    const size_t at = message.find(path + ": ");
    return at == std::string::npos ? message : message.substr(at + path.size() + 2);
}

}  // namespace

bool FrameSource::open(const std::string& inputPath, bool none, int width, int height,
                       std::string& error, double frameRate) {
    path = inputPath;
    // Starting again from zero makes advance() report a still picture as changed once more.
    framesGiven = 0;
    if (none) {
        sourceKind = Kind::None;
        return true;
    }
    if (path.empty()) {
        sourceKind = Kind::Pattern;
        // Each side falls back by itself: a width of 640 with a height of 0 keeps 640 and takes
        // patternHeight.
        picture = Image(width > 0 ? width : patternWidth, height > 0 ? height : patternHeight);
        pattern = std::make_unique<ffglmedia::TestPattern>(picture.width, picture.height);
        return true;
    }
    streamed = path == "-";
    if (streamed) return openVideo(width, height, frameRate, "", error);
    struct stat status;
    std::string reason;
    // errno is read straight after the call that failed, and `status` is looked at only once
    // stat() has filled it.
    if (stat(path.c_str(), &status) != 0 || access(path.c_str(), R_OK) != 0) reason = std::strerror(errno);
    else if (S_ISDIR(status.st_mode)) reason = "it is a folder";
    if (!reason.empty()) {
        error = "cannot read input " + path + ": " + reason;
        return false;
    }
    // Decided before the picture attempt, because bytes that attempt took from a pipe would be
    // gone for the video reader.
    if (!S_ISREG(status.st_mode)) return openStream(width, height, frameRate, error);
    std::string pictureError;
    // The picture's error is kept, not reported yet: the file may still open as a video, and only
    // if both fail does the message give both reasons.
    if (ffglmedia::readPicture(path, picture, pictureError)) {
        sourceKind = Kind::Picture;
        return true;
    }
    return openVideo(width, height, frameRate, pictureError, error);
}

bool FrameSource::openVideo(int width, int height, double frameRate, const std::string& pictureError,
                            std::string& error) {
    video = std::make_unique<ffglmedia::VideoReader>();
    if (!video->open(path, width, height, frameRate)) {
        error = pictureError.empty() ? video->error()
                                     : "cannot read input " + path + ": neither a picture (" +
                                           reasonIn(pictureError, path) + ") nor a video (" +
                                           reasonIn(video->error(), path) + ")";
        return false;
    }
    sourceKind = Kind::Video;
    picture = Image(video->width(), video->height());
    return true;
}

// A FIFO or a device can be read once, as it comes: a video stream, as standard input is. A
// FIFO is given streamWaitSeconds for its writer to come, not waited on for ever.
bool FrameSource::openStream(int width, int height, double frameRate, std::string& error) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would block right here, before the
    // timed wait below could begin.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read input " + path + ": " + std::strerror(errno);
        return false;
    }
    pollfd waiting = {fd, POLLIN, 0};
    int ready;
    // A signal may interrupt poll(); that is no failure, so the wait is started again.
    while ((ready = poll(&waiting, 1, streamWaitSeconds * 1000)) < 0 && errno == EINTR) {
    }
    if (ready <= 0) {
        ::close(fd);
        error = "cannot read input " + path + ": nothing arrived within " + std::to_string(streamWaitSeconds) +
                " s (a FIFO without a writer?)";
        return false;
    }
    // Back to blocking mode, so that later reads wait for a slow writer instead of failing with
    // EAGAIN.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    video = std::make_unique<ffglmedia::VideoReader>();
    // The descriptor is closed right after this call whether or not it succeeded, so the reader
    // cannot count on this number later.
    const bool opened = video->openStream(fd, path, width, height, frameRate);
    ::close(fd);
    if (!opened) {
        error = video->error();
        return false;
    }
    sourceKind = Kind::Video;
    streamed = true;
    picture = Image(video->width(), video->height());
    return true;
}

void FrameSource::prepare(double seconds) {
    if (sourceKind != Kind::Pattern) return;
    // Times must rise: one that is not later than the last queued is ignored, which keeps the
    // queue sorted for advance().
    if (!preparedPatterns.empty() && preparedPatterns.back().first >= seconds) return;
    // The tasks hold a bare pointer to the pattern, so it must outlive them, and frameAt() may run
    // for several times at once.
    const ffglmedia::TestPattern* drawer = pattern.get();
    preparedPatterns.emplace_back(seconds,
                                  std::async(std::launch::async, [drawer, seconds] { return drawer->frameAt(seconds); }));
}

std::string FrameSource::name() const {
    switch (sourceKind) {
    case Kind::None: return "no input";
    case Kind::Pattern: return "the test pattern";
    default: return path == "-" ? "standard input" : path;
    }
}

bool FrameSource::advance(double seconds) {
    // Cleared first, so a failed call leaves it false; `framesGiven` likewise counts only the
    // calls that succeed.
    changed = false;
    switch (sourceKind) {
    case Kind::None: break;
    // A still picture is new only for the first frame.
    case Kind::Picture: changed = framesGiven == 0; break;
    case Kind::Pattern:
        while (!preparedPatterns.empty() && preparedPatterns.front().first < seconds) preparedPatterns.pop_front();
        // With 0.0, 0.5 and 1.0 queued, advance(0.5) drops the first, takes the second and leaves
        // the third. The match is exact, so prepare() must have been given the very same double;
        // otherwise the frame is drawn here.
        if (!preparedPatterns.empty() && preparedPatterns.front().first == seconds) {
            // get() waits if the drawing has not finished, and rethrows what the task threw.
            picture = preparedPatterns.front().second.get();
            preparedPatterns.pop_front();
        } else {
            picture = pattern->frameAt(seconds);
        }
        if (picture.isEmpty()) {
            lastError = "cannot draw the test pattern at this size";
            return false;
        }
        changed = true;
        break;
    case Kind::Video:
        if (!video->readFrame(picture)) {
            lastError = video->error();
            return false;
        }
        changed = true;
        break;
    }
    ++framesGiven;
    return true;
}

}  // namespace ffglhost
