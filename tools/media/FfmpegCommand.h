#pragma once
// What the ffmpeg and ffprobe command lines of the media pieces share.
#include <string>

#include "media/ChildProcess.h"

namespace ffglmedia {

// `path` as a "file:" URL, so that names such as "-i", "pipe:1" or "a:b.mp4" stay plain files.
std::string ffmpegFileUrl(const std::string& path);
// The child's last error line without the "file:<path>: " that ffmpeg puts before it.
std::string ffmpegFailure(const ChildProcess& child, const std::string& path);

}  // namespace ffglmedia
