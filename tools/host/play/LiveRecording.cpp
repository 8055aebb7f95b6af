#include "play/LiveRecording.h"

#include <unistd.h>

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
    open_ = true;
    return true;
}

bool LiveRecording::writeOldest() {
    int tag = 0;
    if (!readback.take(frame, tag)) {
        lastError = "cannot read the frame back for " + filePath;
        return false;
    }
    if (!video.writeFrame(frame)) {
        lastError = video.error();
        return false;
    }
    return true;
}

bool LiveRecording::add(const HostFramebuffer& framebuffer) {
    if (readback.isFull() && !writeOldest()) return false;
    if (!readback.start(framebuffer, ++framesTaken)) {
        lastError = "cannot read the frame back for " + filePath;
        return false;
    }
    return true;
}

bool LiveRecording::close() {
    if (!open_) return lastError.empty();
    open_ = false;
    bool written = lastError.empty();
    while (written && !readback.isEmpty()) written = writeOldest();
    if (!video.close() && written) {
        lastError = video.error();
        written = false;
    }
    return written;
}

}  // namespace ffglhost
