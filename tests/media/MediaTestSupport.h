#pragma once
// What the media tests share: pictures with known colours and clips and sounds made by the
// real ffmpeg from its own generators.
#include <cstdint>
#include <string>
#include <vector>

#include "media/Image.h"

namespace mediatest {

using ffglmedia::Image;

struct Rgba {
    uint8_t r, g, b, a;
};

Image solidImage(int width, int height, Rgba colour);
// The lower half (rows 0 .. height/2 - 1) `bottom`, the rest `top`.
Image twoToneImage(int width, int height, Rgba bottom, Rgba top);
// Whether pixel (x, y) is within `tolerance` of `colour` in every channel.
bool near(const Image& image, int x, int y, Rgba colour, int tolerance);
std::string describePixel(const Image& image, int x, int y);

// Runs a program to its end; its standard output, or "" with `ok` false when it failed.
std::string runProgram(const std::vector<std::string>& argv, bool& ok);
// A clip of `frames` frames from ffmpeg's test source: red on top, blue in the lower half.
bool makeClip(const std::string& path, int frames, int width, int height, int rate);
// `seconds` of a 440 Hz tone.
bool makeWav(const std::string& path, double seconds);
// ffprobe's "key=value" entries of the file, e.g. "stream=codec_name,nb_read_frames".
std::string probeEntries(const std::string& path, const std::string& entries,
                         const std::string& streams);

// Whether this process has a child left, running or unreaped.
bool hasChildProcess();

}  // namespace mediatest
