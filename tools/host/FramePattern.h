#pragma once
// The names of numbered PNG files: a pattern whose first run of '#', or printf-style "%d" /
// "%03d", stands for the frame number, zero-padded to that many digits.
#include <string>

namespace ffglhost {

// The pattern with its frame number put in; without a number, the pattern itself.
std::string framePath(const std::string& pattern, int frame);
// Whether the pattern has a frame number.
bool hasFrameNumber(const std::string& pattern);
// Whether `path` is a name the pattern gives some frame (the pattern itself when it has no
// number).
bool patternNames(const std::string& pattern, const std::string& path);

}  // namespace ffglhost
