#pragma once
// What ffprobe writes about a video's first video stream and first audio stream ("key=value"
// lines, "N/A" for what the file does not tell), read into a VideoInfo and judged against the
// render's bounds.
#include <string>

#include "media/VideoProbe.h"

namespace ffglmedia {

// The size, frame rate, length and field order from the video stream's lines of the file at
// `path` (named in the notes and errors). False with `error` set when they give no size
// ("no video stream") or one past the frame bound ("its picture is 30000x8000: ..."). Rates
// and lengths that are no number or not positive read as not told (0); those past the bounds
// are clipped, with a note.
bool readVideoProbe(const std::string& path, const std::string& output, VideoInfo& info, std::string& error);
// The audio stream's codec and length from its lines; nothing when they name no codec.
void readAudioProbe(const std::string& output, VideoInfo& info);

}  // namespace ffglmedia
