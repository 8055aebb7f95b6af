#pragma once
// The largest render the tool takes on: how long, how fast, how large a frame, how large a
// picture file. Each is checked where it enters (the command line, a file's header, ffprobe's
// answer) before anything is allocated for it, so that every count below fits an int.
#include <cstddef>
#include <string>

namespace ffglmedia {

constexpr double longestRunSeconds = 24 * 60 * 60;
constexpr double highestFrameRate = 1000;
constexpr int mostFrames = int(longestRunSeconds * highestFrameRate);
// A side of a frame or picture, and a frame's pixels: the render keeps about a dozen frames of
// the viewport's size at once (input textures, framebuffer, read-back, the outputs' queues), so
// 64 Mi pixels (256 MiB a frame) already asks for some 3 GB.
constexpr int largestSide = 16384;
constexpr long long mostFramePixels = 64ll * 1024 * 1024;
// The largest picture file read: the largest picture accepted, uncompressed at 16 bits in
// three channels (a binary PPM), with room for its header.
constexpr std::size_t largestPictureFileBytes = size_t(mostFramePixels) * 6 + 4096;

// Whether a frame of width x height is within the bounds; false with `error` saying what
// `what` is ("--size", "its picture") and the bound.
bool frameFits(long long width, long long height, const std::string& what, std::string& error);

}  // namespace ffglmedia
