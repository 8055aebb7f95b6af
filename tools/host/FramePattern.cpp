/*
 * Finds the frame number's place in a file name pattern, then either writes a number there or
 * checks whether a given path could have come from the pattern. findFrameNumber() does the parsing
 * for all three public functions, so they agree on what counts as a number.
 */
#include "FramePattern.h"

#include <algorithm>
#include <cctype>

namespace ffglhost {

namespace {

constexpr size_t widestFrameNumber = 16;

// Where the frame number goes: [start, end) and its digits; false when there is none.
bool findFrameNumber(const std::string& pattern, size_t& start, size_t& end, size_t& digits) {
    // A '#' wins over any '%' form, wherever it stands: in "%03d_##" only the "##" is replaced.
    start = pattern.find('#');
    if (start != std::string::npos) {
        end = pattern.find_first_not_of('#', start);
        if (end == std::string::npos) end = pattern.size();
        digits = end - start;
        return true;
    }
    // A '%' that does not lead to digits and a 'd' is passed over, so "50%_%03d" still finds its
    // "%03d".
    for (start = pattern.find('%'); start != std::string::npos; start = pattern.find('%', start + 1)) {
        size_t at = start + 1, width = 0;
        // A width of more digits than any frame number has pads as far as that many do.
        for (; at < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[at])); ++at)
            width = std::min<size_t>(width * 10 + size_t(pattern[at] - '0'), widestFrameNumber);
        if (at < pattern.size() && pattern[at] == 'd') {
            end = at + 1;
            digits = at > start + 1 ? width : 1;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string framePath(const std::string& pattern, int frame) {
    size_t start = 0, end = 0, digits = 0;
    if (!findFrameNumber(pattern, start, end, digits)) return pattern;
    std::string number = std::to_string(frame);
    // Padding only widens: with 3 digits, 7 becomes "007" and 1234 stays whole.
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return pattern.substr(0, start) + number + pattern.substr(end);
}

bool hasFrameNumber(const std::string& pattern) {
    size_t start = 0, end = 0, digits = 0;
    return findFrameNumber(pattern, start, end, digits);
}

bool patternNames(const std::string& pattern, const std::string& path) {
    size_t start = 0, end = 0, digits = 0;
    if (!findFrameNumber(pattern, start, end, digits)) return pattern == path;
    const size_t suffix = pattern.size() - end;
    // The length test comes first: it keeps prefix and suffix from overlapping in `path` and the
    // offsets below in range.
    if (path.size() < start + suffix + std::max<size_t>(digits, 1) ||
        path.compare(0, start, pattern, 0, start) != 0 ||
        path.compare(path.size() - suffix, suffix, pattern, end, suffix) != 0)
        return false;
    // For "a##.png", "a07.png" yields "07" and "a123.png" yields "123", both accepted; "a007.png"
    // yields "007", refused as padded beyond two digits.
    const std::string number = path.substr(start, path.size() - suffix - start);
    if (!std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    // Numbers are padded to `digits` and no further.
    return number.size() == digits || (number.size() > digits && number[0] != '0');
}

}  // namespace ffglhost
