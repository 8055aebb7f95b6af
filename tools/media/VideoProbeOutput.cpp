#include "media/VideoProbeOutput.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>

#include "media/RenderBounds.h"

namespace ffglmedia {

namespace {

using Entries = std::map<std::string, std::string>;

// ffprobe's "key=value" lines.
Entries parseEntries(const std::string& output) {
    Entries entries;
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

std::string entry(const Entries& entries, const char* key) {
    const auto found = entries.find(key);
    return found == entries.end() ? std::string() : found->second;
}

// A whole number, held at the ends of long long's range when it lies beyond; 0 for anything
// that is not one.
long long parseInteger(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() || *end != '\0' ? 0 : value;
}

// A positive number, infinity included; 0 for anything else.
double positive(double value) {
    return value > 0 ? value : 0;
}

// "30000/1001" or "25"; 0 for "0/0" and anything unreadable.
double parseRate(const std::string& text) {
    char* end = nullptr;
    const double numerator = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return 0;
    if (*end != '/') return positive(numerator);
    const double denominator = std::strtod(end + 1, nullptr);
    return positive(numerator) > 0 && positive(denominator) > 0 ? positive(numerator / denominator) : 0;
}

double parseSeconds(const std::string& text) {
    return positive(std::strtod(text.c_str(), nullptr));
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

bool readVideoProbe(const std::string& path, const std::string& output, VideoInfo& info, std::string& error) {
    const Entries entries = parseEntries(output);
    info = VideoInfo();
    const long long width = parseInteger(entry(entries, "width")), height = parseInteger(entry(entries, "height"));
    if (width <= 0 || height <= 0) {
        error = "no video stream";
        return false;
    }
    if (!frameFits(width, height, "its picture", error)) return false;
    info.width = int(width);
    info.height = int(height);
    const long long quarterTurns = parseInteger(entry(entries, "rotation")) / 90;
    if (quarterTurns % 2 != 0) std::swap(info.width, info.height);
    info.frameRate = parseRate(entry(entries, "r_frame_rate"));
    if (info.frameRate == 0) info.frameRate = parseRate(entry(entries, "avg_frame_rate"));
    info.durationSeconds = parseSeconds(entry(entries, "duration"));
    noteBeyondBounds(path, info);
    noteInterlacing(path, entry(entries, "field_order"), info);
    return true;
}

void readAudioProbe(const std::string& output, VideoInfo& info) {
    const Entries entries = parseEntries(output);
    const auto codec = entries.find("codec_name");
    if (codec == entries.end()) return;
    info.audioCodec = codec->second;
    info.audioSeconds = parseSeconds(entry(entries, "duration"));
    if (!std::isfinite(info.audioSeconds)) info.audioSeconds = 0;
}

}  // namespace ffglmedia
