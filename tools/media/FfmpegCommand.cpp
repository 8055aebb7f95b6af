/*
 * Turns paths into ffmpeg's "file:" URLs and strips that same prefix from a child's error; a
 * reason without it passes unchanged.
 */
#include "media/FfmpegCommand.h"

namespace ffglmedia {

std::string ffmpegFileUrl(const std::string& path) { return "file:" + path; }

std::string ffmpegFailure(const ChildProcess& child, const std::string& path) {
    const std::string reason = child.failureReason();
    const std::string prefix = ffmpegFileUrl(path) + ": ";
    return reason.compare(0, prefix.size(), prefix) == 0 ? reason.substr(prefix.size()) : reason;
}

}  // namespace ffglmedia
