/*
 * Turns frames drawn at uneven times into a video of constant rate. add starts a frame's readback
 * and notes in due how many frames the video must hold once it is in; writeOldest later takes the
 * pixels and writes up to that count. due and the readback run in step, oldest first.
 */
#include "play/LiveRecording.h"

#include <unistd.h>

#include <algorithm>

#include "ffglhost/HostFramebuffer.h"

namespace ffglhost {

bool LiveRecording::open(const std::string& path, bool overwrite, int width, int height,
                         double framesPerSecond, const std::string& soundPath) {
    filePath = path;
    if (!overwrite && access(path.c_str(), F_OK) == 0) {
        lastError = path + " exists already: give -y to replace it";
        return false;
    }
    ffglmedia::VideoSettings settings;
    settings.soundPath = soundPath;
    settings.loopSound = !soundPath.empty();
    if (!video.open(path, width, height, framesPerSecond, settings)) {
        lastError = video.error();
        return false;
    }
    rate = framesPerSecond;
    open_ = true;
    return true;
}

bool LiveRecording::writeOldest() {
    int tag = 0;
    if (!readback.take(frame, tag)) {
        lastError = "cannot read the frame back for " + filePath;
        return false;
    }
    const int until = due.front();
    due.erase(due.begin());
    // The frame's repeats are copies: the encoder takes the pixels of the one it is handed.
    while (framesWritten < until) {
        // Every write but the last gets a copy; the last hands over frame itself, which the next
        // take fills again.
        Image repeat;
        if (framesWritten + 1 < until) repeat = frame;
        if (!video.writeFrame(framesWritten + 1 < until ? repeat : frame)) {
            lastError = video.error();
            return false;
        }
        ++framesWritten;
    }
    return true;
}

bool LiveRecording::add(const HostFramebuffer& framebuffer, double seconds) {
    if (readback.isFull() && !writeOldest()) return false;
    // The frame stands until the next refresh after `seconds`; at least once.
    const int before = due.empty() ? framesWritten : due.back();
    // At rate 60, 0.06 s gives 3.6, so 3 + 1 = 4; with before at 1 the frame is written three
    // times, as frames 2 to 4.
    due.push_back(std::max(before + 1, static_cast<int>(seconds * rate) + 1));
    if (!readback.start(framebuffer, ++framesTaken)) {
        lastError = "cannot read the frame back for " + filePath;
        return false;
    }
    return true;
}

bool LiveRecording::close() {
    if (!open_) return lastError.empty();
    open_ = false;
    // After an earlier failure the frames in flight are dropped, yet the encoder is still closed
    // and the first error kept.
    bool written = lastError.empty();
    while (written && !readback.isEmpty()) written = writeOldest();
    if (!video.close() && written) {
        lastError = video.error();
        written = false;
    }
    return written;
}

}  // namespace ffglhost
