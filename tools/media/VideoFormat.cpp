/*
 * Turns a file name and a codec name into the ffmpeg arguments that encode a video. The name's
 * extension picks the container, the container a default codec, and the table of codecs supplies
 * the limits on size, alpha and quality. Encoder options, filter and muxer options come as
 * separate pieces, which the caller joins into one argument vector. Apart from constant tables no
 * state is kept, so the functions can be called in any order.
 */
#include "media/VideoFormat.h"

#include <algorithm>
#include <cctype>

namespace ffglmedia {

namespace {

// The default of 0 for prores-4444 lies outside its range of 1 to 31: codecArguments passes a
// quality to that encoder only when one is asked for.
const VideoCodec codecs[] = {
    {"h264", false, 2, 0, 51, 18},
    {"hap", false, 4, 0, 0, 0},
    {"hap-alpha", true, 4, 0, 0, 0},
    {"hap-q", false, 4, 0, 0, 0},
    {"prores-4444", true, 1, 1, 31, 0},
};

std::string lowerExtension(const std::string& path) {
    // A dot before the last slash belongs to a folder: "clips.v2/take" has no extension, while
    // "clips.v2/Take.MP4" gives ".mp4".
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The conversion to limited-range BT.709 and the tags that tell players so.
const std::vector<std::string> bt709 = {"-color_primaries", "bt709", "-color_trc", "bt709",
                                        "-colorspace", "bt709", "-color_range", "tv"};

}  // namespace

bool containerOf(const std::string& path, Container& container) {
    const std::string extension = lowerExtension(path);
    if (path == "-" || extension == ".mkv") container = Container::Mkv;
    else if (extension == ".mp4") container = Container::Mp4;
    else if (extension == ".mov") container = Container::Mov;
    else return false;
    return true;
}

const char* containerName(Container container) {
    switch (container) {
    case Container::Mp4: return "MP4";
    case Container::Mov: return "QuickTime";
    default: return "Matroska";
    }
}

const VideoCodec* findCodec(const std::string& name) {
    for (const VideoCodec& codec : codecs)
        if (name == codec.name) return &codec;
    return nullptr;
}

const VideoCodec& defaultCodec(Container container) {
    // Both names must stay in the table, as the result of findCodec is dereferenced unchecked.
    return *findCodec(container == Container::Mov ? "prores-4444" : "h264");
}

bool containerTakes(Container container, const VideoCodec& codec) {
    return container != Container::Mp4 || std::string(codec.name) == "h264";
}

std::string codecNames() {
    std::string names;
    for (const VideoCodec& codec : codecs) names += (names.empty() ? "" : ", ") + std::string(codec.name);
    return names;
}

std::vector<std::string> codecArguments(const VideoCodec& codec, int quality) {
    const std::string name = codec.name;
    const std::string setting = std::to_string(quality >= 0 ? quality : codec.qualityDefault);
    std::vector<std::string> arguments;
    if (name == "h264") {
        arguments = {"-c:v", "libx264", "-crf", setting, "-pix_fmt", "yuv420p"};
    } else if (name == "prores-4444") {
        arguments = {"-c:v", "prores_ks", "-profile:v", "4444", "-pix_fmt", "yuva444p10le"};
        if (quality >= 0) arguments.insert(arguments.end(), {"-qscale:v", setting});
    } else {
        // The HAP codecs keep RGB, so they return before the BT.709 tags are added, just as
        // conversionFilter gives them no filter.
        const std::string format = name == "hap" ? "hap" : name == "hap-alpha" ? "hap_alpha" : "hap_q";
        return {"-c:v", "hap", "-format", format};
    }
    arguments.insert(arguments.end(), bt709.begin(), bt709.end());
    return arguments;
}

bool containerTakesSound(Container container, const std::string& codec) {
    // An empty name means that the sound's codec is not known; no container takes it, so the
    // caller has to encode.
    if (container == Container::Mkv) return !codec.empty();
    for (const char* known : {"aac", "mp3", "alac", "ac3"})
        if (codec == known) return true;
    // The prefix covers the PCM variants, such as "pcm_s16le".
    return container == Container::Mov && codec.compare(0, 4, "pcm_") == 0;
}

std::string conversionFilter(const VideoCodec& codec) {
    // setparams tags the frames as well: ProRes takes its colour tags from them.
    return std::string(codec.name).compare(0, 3, "hap") == 0
               ? ""
               : "scale=out_color_matrix=bt709:out_range=tv,"
                 "setparams=color_primaries=bt709:color_trc=bt709:colorspace=bt709:range=tv";
}

std::vector<std::string> containerArguments(Container container) {
    switch (container) {
    // With faststart the muxer moves the index to the front once the file is complete, which needs
    // an output it can seek in; Matroska does without.
    case Container::Mp4: return {"-movflags", "+faststart", "-f", "mp4"};
    case Container::Mov: return {"-movflags", "+faststart+write_colr", "-f", "mov"};
    default: return {"-f", "matroska"};
    }
}

}  // namespace ffglmedia
