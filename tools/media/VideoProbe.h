#pragma once
// The size, frame rate and length of a video file's first video stream, as ffprobe reports them.
#include <string>
#include <vector>

namespace ffglmedia {

struct VideoInfo {
    // The upright picture's size: a rotation of 90 or 270 degrees in the file swaps the stored
    // size, as ffmpeg turns such pictures when it decodes them.
    int width = 0;
    int height = 0;
    // Frames per second; 0 when the file does not tell. At most highestFrameRate: a file that
    // declares more is decoded at that rate (rateClipped).
    double frameRate = 0;
    bool rateClipped = false;
    // The video stream's length, or the file's when the stream does not tell; 0 when neither.
    // At most longestRunSeconds.
    double durationSeconds = 0;
    // The first audio stream's codec ("aac", "pcm_s16le"; empty: the file has none) and its
    // length in seconds (0 when the file does not tell).
    std::string audioCodec;
    double audioSeconds = 0;
    // What the user should hear about the file once: a length or rate clipped to the render's
    // bounds, fields that are not separated.
    std::vector<std::string> notes;
};

// False with `error` set, naming the file and the reason: "cannot read video clip.mp4: No such
// file or directory", "...: Invalid data found when processing input", "...: no video stream",
// "...: its picture is 30000x8000: frames of at most 16384 pixels a side are rendered".
bool probeVideo(const std::string& path, VideoInfo& info, std::string& error);

}  // namespace ffglmedia
