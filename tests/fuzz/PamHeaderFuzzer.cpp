// The PAM header of each picture of a video from standard input: the input is the stream. A
// header that reads names a positive size, the very numbers of its WIDTH and HEIGHT lines, and
// was read to its end and no further (the bytes after it are the picture's); one that does not
// says why unless the stream ended.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "media/PamHeader.h"

namespace {

void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// The value of the first line that begins with `name`, as written.
std::string valueOf(const std::string& header, const std::string& name) {
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word, value;
        if (words >> word >> value && word == name) return value;
    }
    return "";
}

// That value as a decimal number, the largest there is when it is longer or no number.
unsigned long long numberOf(const std::string& header, const std::string& name) {
    const std::string value = valueOf(header, name);
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) return ULLONG_MAX;
    return std::strtoull(value.c_str(), nullptr, 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t at = 0;
    const auto next = [&](char& c) {
        if (at == size) return false;
        c = static_cast<char>(data[at++]);
        return true;
    };
    long long width = 0, height = 0;
    std::string error;
    const bool read = ffglmedia::readPamHeader(next, width, height, error);
    const std::string header(reinterpret_cast<const char*>(data), at);
    if (!read) {
        if (error.empty() && at < size) fail("a header was refused without a reason");
        return 0;
    }
    if (!error.empty()) fail("a header read with an error: " + error);
    if (width <= 0 || height <= 0) fail("a header of " + std::to_string(width) + "x" + std::to_string(height));
    if (header.size() < 7 || header.compare(header.size() - 7, 7, "ENDHDR\n") != 0)
        fail("the header was not read to its end and no further");
    if (numberOf(header, "WIDTH") != static_cast<unsigned long long>(width) ||
        numberOf(header, "HEIGHT") != static_cast<unsigned long long>(height))
        fail("the size " + std::to_string(width) + "x" + std::to_string(height) + " is not the header's " +
             valueOf(header, "WIDTH") + "x" + valueOf(header, "HEIGHT"));
    return 0;
}
