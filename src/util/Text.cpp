#include "util/Text.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace QV {

namespace {

constexpr int kFormatBufferSize = 4096;
constexpr size_t kMaxTokenLength = 511;

// A double that rounds beyond the float range has no float value; give the infinity of its
// sign. One less than half a step past the largest float rounds to it, as that float's text
// (3.40282347e+38) does.
float narrowToFloat(double value) {
    constexpr double halfStepPastLargest = 0x1.ffffffp127;
    if (value >= halfStepPastLargest)
        return HUGE_VALF;
    if (value <= -halfStepPastLargest)
        return -HUGE_VALF;
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

bool isListBreak(char c, char separator) {
    return c == separator || c == ' ';
}

// Skips breaks once before the first token and again after each token, so a run of them counts as
// one and trailing ones add nothing: "1,,2, " gives 1 and 2.
template <typename Number, typename Convert>
int parseArray(std::vector<Number>& values, const char* text, char separator, Convert convert) {
    if (text == nullptr || *text == '\0')
        return static_cast<int>(values.size());
    const char* cursor = text;
    while (*cursor != '\0' && isListBreak(*cursor, separator))
        ++cursor;
    // The token is converted before the end of the text is tested, which is why a text of breaks
    // alone yields one empty token, stored as 0.
    for (;;) {
        const char* tokenEnd = cursor;
        while (*tokenEnd != '\0' && !isListBreak(*tokenEnd, separator))
            ++tokenEnd;
        const size_t length = static_cast<size_t>(tokenEnd - cursor);
        const std::string token(cursor, length < kMaxTokenLength ? length : kMaxTokenLength);
        values.push_back(convert(token.c_str()));
        // Moves past the whole token, including what the length limit cut off; otherwise the rest
        // would be read as another number.
        cursor = tokenEnd;
        while (*cursor != '\0' && isListBreak(*cursor, separator))
            ++cursor;
        if (*cursor == '\0')
            return static_cast<int>(values.size());
    }
}

}  // namespace

std::string intToString(int value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

std::string floatToString(float value, int decimals) {
    std::ostringstream stream;
    stream << std::fixed << std::setprecision(decimals) << value;
    return stream.str();
}

int stringToInt(const char* text) {
    return text == nullptr ? 0 : std::atoi(text);
}

float stringToFloat(const char* text) {
    // strtod rather than atof: the atof of the C runtime the Windows build links (msvcrt) reads
    // no "inf".
    return text == nullptr ? 0.0f : narrowToFloat(std::strtod(text, nullptr));
}

int parseFloatArray(std::vector<float>& values, const char* text, char separator) {
    return parseArray(values, text, separator, stringToFloat);
}

int parseIntArray(std::vector<int>& values, const char* text, char separator) {
    // A token that is not a number is stored as 0 (atoi's answer), whatever errno holds.
    return parseArray(values, text, separator, stringToInt);
}

void toLower(std::string& text) {
    // tolower is defined only for EOF and unsigned char values, so a negative char has to be
    // converted first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void toUpper(std::string& text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void stdPrintf(std::string& out, const char* format, ...) {
    static char txt[kFormatBufferSize];
    if (format == nullptr || strnlen(format, kFormatBufferSize + 1) > kFormatBufferSize)
        return;
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(txt, sizeof txt, format, arguments);
    va_end(arguments);
    // Only a negative answer is a failure. For a text that is too long, vsnprintf answers the full
    // length it needed and leaves a cut, NUL-terminated text in the buffer.
    if (written < 0)
        return;
    // out is assigned only after the formatting is done, so an argument may point into its old
    // text.
    out = txt;
}

}  // namespace QV
