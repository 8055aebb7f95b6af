#pragma once
// The containers and codecs of rendered videos: which container a file name asks for, which
// codecs each container takes, and what each codec needs (sizes, alpha, a quality setting).
#include <string>
#include <vector>

namespace ffglmedia {

enum class Container { Mp4, Mov, Mkv };

struct VideoCodec {
    const char* name;     // as the user names it: "h264", "hap", "hap-alpha", "hap-q", "prores-4444"
    bool alpha;           // whether the video keeps the frames' alpha
    int sizeMultiple;     // width and height must be multiples of it (yuv420p: 2, HAP's blocks: 4)
    int qualityLowest;    // the quality setting's range, best first; 0 and 0: the codec has none
    int qualityHighest;
    int qualityDefault;
};

// The container a video file name asks for by its extension (case aside), Matroska for "-"
// (standard output: a container that streams). False for any other name.
bool containerOf(const std::string& path, Container& container);
// "MP4", "QuickTime", "Matroska".
const char* containerName(Container container);
// The codec of that name, or null.
const VideoCodec* findCodec(const std::string& name);
// h264 for MP4 and Matroska, prores-4444 for QuickTime.
const VideoCodec& defaultCodec(Container container);
bool containerTakes(Container container, const VideoCodec& codec);
// "h264, hap, hap-alpha, hap-q, prores-4444".
std::string codecNames();
// ffmpeg's output options for the codec at `quality` (its default when -1): encoder, pixel
// format and, for the YUV codecs, BT.709 limited-range conversion and tags.
std::vector<std::string> codecArguments(const VideoCodec& codec, int quality);
// The filter that turns RGBA into the codec's pixels ("scale=..." for BT.709 limited range),
// empty for the RGB codecs.
std::string conversionFilter(const VideoCodec& codec);
// Whether the container takes a sound track of that codec (ffprobe's name) as it is.
bool containerTakesSound(Container container, const std::string& codec);
// ffmpeg's muxer name and options for the container.
std::vector<std::string> containerArguments(Container container);

}  // namespace ffglmedia
