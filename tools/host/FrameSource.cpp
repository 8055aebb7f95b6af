/*
 * Gives a render its input frames from one of four sources behind a single interface. open settles
 * the source, and each advance then leaves the current frame in `picture` and says through
 * `changed` whether it is new. For the test pattern, prepare can have frames drawn ahead on worker
 * threads; they wait in a queue ordered by time, from which advance takes them. The queue has no
 * lock, so prepare and advance belong on one thread.
 */
#include "FrameSource.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

#include "media/PictureFile.h"

namespace ffglhost {

namespace {

// The reason in "<what> <path>: <reason>", as the media pieces word their errors.
std::string reasonIn(const std::string& message, const std::string& path) {
    // Cuts the message after "<path>: ", so that openVideo can join two reasons without naming the
    // path twice. A message worded otherwise is kept whole.
    const size_t at = message.find(path + ": ");
    return at == std::string::npos ? message : message.substr(at + path.size() + 2);
}

}  // namespace

bool FrameSource::open(const std::string& inputPath, bool none, int width, int height,
                       std::string& error, double frameRate) {
    path = inputPath;
    framesGiven = 0;
    if (none) {
        sourceKind = Kind::None;
        return true;
    }
    if (path.empty()) {
        sourceKind = Kind::Pattern;
        // Sized now so that width() and height() answer before the first advance. Each side falls
        // back to its default separately.
        picture = Image(width > 0 ? width : patternWidth, height > 0 ? height : patternHeight);
        pattern = std::make_unique<ffglmedia::TestPattern>(picture.width, picture.height);
        return true;
    }
    if (path == "-") return openVideo(width, height, frameRate, "", error);
    // Asked first so that a missing or forbidden file gets the system's reason instead of "neither
    // a picture nor a video".
    if (access(path.c_str(), R_OK) != 0) {
        error = "cannot read input " + path + ": " + std::strerror(errno);
        return false;
    }
    // Not final: the reason is kept for the case that the file turns out to be no video either.
    std::string pictureError;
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
    // Set only after the reader has opened, since the header's accessors use `video` without a
    // null test for this kind.
    sourceKind = Kind::Video;
    picture = Image(video->width(), video->height());
    return true;
}

void FrameSource::prepare(double seconds) {
    if (sourceKind != Kind::Pattern) return;
    // Refusing times at or before the newest entry keeps the queue ascending: with 0.1 queued,
    // both 0.1 and 0.05 are ignored.
    if (!preparedPatterns.empty() && preparedPatterns.back().first >= seconds) return;
    // The worker uses this raw pointer, so the pattern must outlive it. Declaring the queue after
    // `pattern` ensures that: the queue is destroyed first, and a future from std::async waits for
    // its thread.
    const ffglmedia::TestPattern* drawer = pattern.get();
    preparedPatterns.emplace_back(seconds,
                                  std::async(std::launch::async, [drawer, seconds] { return drawer->frameAt(seconds); }));
}

std::string FrameSource::name() const {
    switch (sourceKind) {
    case Kind::None: return "no input";
    case Kind::Pattern: return "the test pattern";
    default: return readsStandardInput() ? "standard input" : path;
    }
}

bool FrameSource::advance(double seconds) {
    changed = false;
    switch (sourceKind) {
    case Kind::None: break;
    case Kind::Picture: changed = framesGiven == 0; break;
    // Entries older than `seconds` are dropped, then the front must match exactly, so prepare and
    // advance need the identical double. With 0.1 and 0.2 queued, advance(0.2) drops the first and
    // takes the second. Without a match the frame is drawn here, on the calling thread.
    case Kind::Pattern:
        while (!preparedPatterns.empty() && preparedPatterns.front().first < seconds) preparedPatterns.pop_front();
        if (!preparedPatterns.empty() && preparedPatterns.front().first == seconds) {
            // Waits if the worker is still drawing.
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
            // Copied even when empty, as that is how the caller tells the end of the video from a
            // failure.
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
