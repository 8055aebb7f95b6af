#pragma once
// The header of a PAM picture as ffmpeg writes it into a pipe ("P7", then WIDTH, HEIGHT, DEPTH,
// MAXVAL and TUPLTYPE lines, then ENDHDR): only RGBA pictures of 8-bit samples are taken.
#include <functional>
#include <string>

namespace ffglmedia {

// The longest header read before the stream is taken for something else.
constexpr size_t longestPamHeader = 4096;

// Reads one header, a byte at a time from `nextByte` (false at the end of the stream), and its
// size into width and height, positive and as written (the caller judges them against its
// bounds). False at the end of the stream with `error` empty; false with `error` set for a
// header that is not one of an RGBA picture ("the decoder's pictures are not RGBA"), that gives
// no size or one of more than 18 digits, or that is longer than longestPamHeader.
bool readPamHeader(const std::function<bool(char&)>& nextByte, long long& width, long long& height,
                   std::string& error);

}  // namespace ffglmedia
