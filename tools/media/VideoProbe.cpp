#include "media/VideoProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>

#include "media/ChildProcess.h"
#include "media/FfmpegCommand.h"
#include "media/RenderBounds.h"

namespace ffglmedia {

namespace {

// "30000/1001" or "25"; 0 for "0/0" and anything unreadable.
double parseRate(const std::string& text) {
    char* end = nullptr;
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
    const std::map<std::string, std::string> entries = parseEntries(ffprobe.readAll());
    const auto codec = entries.find("codec_name");
    const auto duration = entries.find("duration");
    if (!ffprobe.wait() || codec == entries.end()) return;
    info.audioCodec = codec->second;
    if (duration != entries.end()) info.audioSeconds = std::max(0.0, std::atof(duration->second.c_str()));
}

std::string number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A length or rate past what the tool renders is clipped to the bound.
void noteBeyondBounds(const std::string& path, VideoInfo& info) {
    if (!std::isfinite(info.durationSeconds) || info.durationSeconds > longestRunSeconds) {
        info.notes.push_back(path + " declares a length of " + number("%.0f", info.durationSeconds) +
                             " s: the render ends after " + number("%.0f", longestRunSeconds) + " s (24 hours)");
        info.durationSeconds = longestRunSeconds;
    }
    if (!std::isfinite(info.frameRate) || info.frameRate > highestFrameRate) {
        info.notes.push_back(path + " declares " + number("%g", info.frameRate) + " frames a second: it is rendered at " +
                             number("%g", highestFrameRate));
        info.frameRate = highestFrameRate;
        info.rateClipped = true;
    }
}

// ffprobe's field orders: "progressive", "unknown", or the field coded first and the one shown
// first ("tt", "bb", "tb", "bt"); what counts for the picture is the one shown first.
void noteInterlacing(const std::string& path, const std::string& order, VideoInfo& info) {
    const char* kind = order == "tt" || order == "bt" ? "top field first"
                       : order == "bb" || order == "tb" ? "bottom field first" : nullptr;
    if (kind != nullptr)
        info.notes.push_back(path + " is interlaced (" + kind + "): its fields are not separated, each frame keeps both");
}

}  // namespace

bool probeVideo(const std::string& path, VideoInfo& info, std::string& error) {
    const std::string failure = "cannot read video " + path + ": ";
    ChildProcess ffprobe;
    if (!ffprobe.start({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                        "stream=width,height,r_frame_rate,avg_frame_rate,duration,field_order:stream_side_data=rotation:"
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
    info = VideoInfo();
    const long long width = std::atoll(entry("width").c_str()), height = std::atoll(entry("height").c_str());
    if (width <= 0 || height <= 0) {
        error = failure + "no video stream";
        return false;
    }
    if (!frameFits(width, height, "its picture", error)) {
        error = failure + error;
        return false;
    }
    info.width = int(width);
    info.height = int(height);
    const int quarterTurns = std::atoi(entry("rotation").c_str()) / 90;
    if (quarterTurns % 2 != 0) std::swap(info.width, info.height);
    info.frameRate = parseRate(entry("r_frame_rate"));
    if (info.frameRate == 0) info.frameRate = parseRate(entry("avg_frame_rate"));
    info.durationSeconds = std::max(0.0, std::atof(entry("duration").c_str()));
    noteBeyondBounds(path, info);
    noteInterlacing(path, entry("field_order"), info);
    probeAudio(path, info);
    return true;
}

}  // namespace ffglmedia
