/*
 * Runs ffprobe twice, first for the video stream and then for the sound, and fills a VideoInfo
 * from the "key=value" lines it prints. Only the first run can make the probe fail; a file whose
 * sound cannot be read still counts as a video without sound. Values that are absent or unreadable
 * end up as 0 or empty.
 */
#include "media/VideoProbe.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>

#include "media/ChildProcess.h"
#include "media/FfmpegCommand.h"

namespace ffglmedia {

namespace {

// "30000/1001" or "25"; 0 for "0/0" and anything unreadable.
double parseRate(const std::string& text) {
    char* end = nullptr;
    // For "30000/1001" the first number ends at the slash and the result is about 29.97; for "25"
    // it ends at the end of the text and stands alone.
    const double numerator = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return 0;
    if (*end != '/') return numerator > 0 ? numerator : 0;
    const double denominator = std::strtod(end + 1, nullptr);
    return numerator > 0 && denominator > 0 ? numerator / denominator : 0;
}

// ffprobe's "key=value" lines.
std::map<std::string, std::string> parseEntries(const std::string& output) {
    std::map<std::string, std::string> entries;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // An unknown value is left out so that a later one can fill its key: "duration=N/A" from
        // the stream followed by "duration=12.5" from the container gives 12.5.
        const size_t equals = line.find('=');
        // The first known value wins: the stream's before the container's.
        if (equals != std::string::npos && line.compare(equals + 1, std::string::npos, "N/A") != 0)
            entries.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return entries;
}

// The first audio stream's codec and length; nothing when there is none.
void probeAudio(const std::string& path, VideoInfo& info) {
    ChildProcess ffprobe;
    std::string error;
    if (!ffprobe.start({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                        "stream=codec_name,duration:format=duration", "-of", "default=noprint_wrappers=1", "-i",
                        ffmpegFileUrl(path)},
                       ChildProcess::Pipe::FromOutput, error))
        return;
    // The output is read to its end before the wait, so that ffprobe cannot block on a full pipe.
    const std::map<std::string, std::string> entries = parseEntries(ffprobe.readAll());
    const auto codec = entries.find("codec_name");
    const auto duration = entries.find("duration");
    // The wait comes first in the condition, so it happens even when no codec was printed.
    if (!ffprobe.wait() || codec == entries.end()) return;
    info.audioCodec = codec->second;
    if (duration != entries.end()) info.audioSeconds = std::max(0.0, std::atof(duration->second.c_str()));
}

}  // namespace

bool probeVideo(const std::string& path, VideoInfo& info, std::string& error) {
    const std::string failure = "cannot read video " + path + ": ";
    ChildProcess ffprobe;
    if (!ffprobe.start({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                        "stream=width,height,r_frame_rate,avg_frame_rate,duration:stream_side_data=rotation:"
                        "format=duration",
                        "-of", "default=noprint_wrappers=1", "-i", ffmpegFileUrl(path)},
                       ChildProcess::Pipe::FromOutput, error)) {
        error = failure + error;
        return false;
    }
    const std::map<std::string, std::string> entries = parseEntries(ffprobe.readAll());
    if (!ffprobe.wait()) {
        error = failure + ffmpegFailure(ffprobe, path);
        return false;
    }
    const auto entry = [&entries](const char* key) {
        const auto found = entries.find(key);
        return found == entries.end() ? std::string() : found->second;
    };
    // Up to here a failure leaves the caller's info as it was.
    info = VideoInfo();
    info.width = std::atoi(entry("width").c_str());
    info.height = std::atoi(entry("height").c_str());
    // A file with sound alone can pass ffprobe without printing a size; the empty texts then
    // become 0 and are caught here.
    if (info.width <= 0 || info.height <= 0) {
        error = failure + "no video stream";
        return false;
    }
    // The sign does not matter: -90 gives -1, whose remainder is -1, so 1920x1080 becomes
    // 1080x1920; 180 gives 2 and swaps nothing.
    const int quarterTurns = std::atoi(entry("rotation").c_str()) / 90;
    if (quarterTurns % 2 != 0) std::swap(info.width, info.height);
    info.frameRate = parseRate(entry("r_frame_rate"));
    if (info.frameRate == 0) info.frameRate = parseRate(entry("avg_frame_rate"));
    info.durationSeconds = std::max(0.0, std::atof(entry("duration").c_str()));
    probeAudio(path, info);
    return true;
}

}  // namespace ffglmedia
