/*
 * Sends each rendered frame to the outputs asked for: PNG files, a contact sheet and a video. A
 * run opens the outputs once, writes its frames and then finishes, which completes the files and
 * lists those that were made. The first error is kept for the caller. Destruction removes empty
 * placeholders that no output filled.
 */
#include "RenderOutputs.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "FramePattern.h"
#include "ToolSetup.h"
#include "media/PngFile.h"
#include "media/WritablePath.h"

namespace ffglhost {

// Keeps the first message, so a later failure cannot hide the earlier one, and returns false so
// that callers can return or assign the result directly.
bool RenderOutputs::fail(const std::string& message) {
    if (lastError.empty()) lastError = message;
    return false;
}

RenderOutputs::~RenderOutputs() {
    for (const std::string& path : claimed) {
        struct stat status;
        // Both tests are needed: a numbered series is listed under its pattern, not under the name
        // of its first frame, so there only the size tells that the claimed file was filled. A
        // partly written file stays.
        if (std::find(files.begin(), files.end(), path) == files.end() && stat(path.c_str(), &status) == 0 &&
            status.st_size == 0)
            unlink(path.c_str());
    }
}

// Without -y the name is claimed at once, created empty and exclusively, so that of two runs
// started together only one can write it.
bool RenderOutputs::checkTarget(const std::string& path, const std::string& what, bool overwrite) {
    std::string reason;
    if (!ffglmedia::canWrite(path, reason)) return fail("cannot write " + what + " " + path + ": " + reason);
    // Nothing is claimed here, so the destructor never removes a file that was there before an
    // overwriting run.
    if (overwrite) return true;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) return fail(what + " " + path + " exists already (-y replaces it)");
    if (fd < 0) return fail("cannot write " + what + " " + path + ": " + std::strerror(errno));
    ::close(fd);
    claimed.push_back(path);
    return true;
}

bool RenderOutputs::open(const Options& options, int width, int height, double framesPerSecond,
                         int frames, const std::string& sheetTitle, const ffglmedia::VideoSettings& settings) {
    pattern = options.outputPattern;
    numbered = hasFrameNumber(pattern);
    if (!pattern.empty() && !checkTarget(framePath(pattern, 1), "PNG", options.overwrite)) return false;
    if (numbered) pngs = std::make_unique<ffglmedia::PngWriterPool>(ffglmedia::PngWriterPool::defaultThreads());
    if (!options.sheetPath.empty()) {
        if (!checkTarget(options.sheetPath, "the sheet", options.overwrite)) return false;
        sheetPath = options.sheetPath;
        sheetFrames = planSheet(options.sheetTimes, options.events, frames, framesPerSecond);
        sheet = std::make_unique<ffglmedia::ContactSheet>(sheetTitle);
    }
    if (!options.videoPath.empty()) {
        if (options.videoPath != "-" && !checkTarget(options.videoPath, "video", options.overwrite)) return false;
        video = std::make_unique<ffglmedia::QueuedVideoWriter>();
        if (!video->open(options.videoPath, width, height, framesPerSecond, settings)) return fail(video->error());
        videoPath = options.videoPath;
        if (video->encodedWidth() != width || video->encodedHeight() != height)
            complain("note: the codec takes " + std::to_string(video->encodedWidth()) + "x" +
                     std::to_string(video->encodedHeight()) + ", not " + std::to_string(width) + "x" +
                     std::to_string(height) + ": the video's frames are padded at the right and bottom");
    }
    return true;
}

// A failed video does not stop the render: write still returns true and, with the writer gone,
// skips the video from then on, while videoFailed makes finish return false. The error must be
// read before the reset, as the writer holds it.
void RenderOutputs::dropVideo() {
    // Told now only where other outputs go on; the closing lines tell it in any case.
    if (!pattern.empty() || sheet) complain(video->error() + " (the other outputs go on)");
    fail(video->error());
    videoFailed = true;
    video.reset();
}

bool RenderOutputs::write(int index, Image& frame) {
    if (pngs) {
        if (!pngs->write(framePath(pattern, index), frame)) return fail(pngs->error());
    } else if (!pattern.empty()) {
        // Without a frame number in the name each frame replaces the one before, and finish writes
        // only the last: after 150 frames, frame 150.
        lastFrame = frame;
    }
    if (sheet) {
        const auto shown = std::find_if(sheetFrames.begin(), sheetFrames.end(),
                                        [index](const SheetFrame& f) { return f.frame == index; });
        if (shown != sheetFrames.end()) sheet->add(frame, shown->label);
    }
    // Last: the video takes the pixels.
    if (video && !video->writeFrame(frame)) dropVideo();
    return true;
}

bool RenderOutputs::finish() {
    // Comes before done is set, because a failure here sets videoFailed.
    if (video && !video->flush()) dropVideo();
    bool done = !videoFailed;
    std::string error;
    if (pngs) {
        if (!pngs->finish()) done = fail(pngs->error());
        // Counted even when the pool failed, so that a series written in part is still listed.
        pngsWritten += pngs->filesWritten();
        pngs.reset();
    }
    if (!lastFrame.isEmpty()) {
        if (ffglmedia::writePng(pattern, lastFrame, error)) ++pngsWritten;
        else done = fail(error);
    }
    if (pngsWritten > 0) files.push_back(pattern);
    if (video) {
        // A run that drew no frame has no video to finish: nothing more to say about it.
        const bool framesWritten = video->framesQueued() > 0;
        if (video->close()) files.push_back(videoPath == "-" ? "the video to standard output" : videoPath);
        else if (framesWritten) done = fail(video->error());
        video.reset();
    }
    if (sheet) {
        // Not a failure: done keeps its value, and the destructor removes the placeholder if one
        // was claimed and is still empty.
        if (sheet->frameCount() == 0)
            complain("no sheet written: none of its frames was rendered");
        else if (sheet->write(sheetPath, error)) files.push_back(sheetPath);
        else done = fail(error);
        sheet.reset();
    }
    return done;
}

}  // namespace ffglhost
