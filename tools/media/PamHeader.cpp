/*
 * Collects a picture header byte by byte until its closing line, then parses the whole text into
 * named fields and checks them. Reading stops exactly after that line, so the next byte from the
 * source is the first of the pixels.
 */
#include "media/PamHeader.h"

#include <map>
#include <sstream>

namespace ffglmedia {

namespace {

// A decimal number of at most 18 digits, or -1.
long long parseNumber(const std::string& text) {
    // Eighteen digits stay below the long long limit of about 9.2 x 10^18, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 18) return -1;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The header's fields by name; false when a line is not a name and one value.
bool readFields(const std::string& header, std::map<std::string, std::string>& fields) {
    std::istringstream lines(header);
    std::string line;
    std::getline(lines, line);
    if (line != "P7") return false;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, value, more;
        words >> name >> value;
        if (name == "ENDHDR") return value.empty();
        if (value.empty() || (words >> more)) return false;
        // emplace keeps the first value when a name appears twice.
        fields.emplace(name, value);
    }
    return false;
}

}  // namespace

bool readPamHeader(const std::function<bool(char&)>& nextByte, long long& width, long long& height,
                   std::string& error) {
    static const std::string end = "ENDHDR\n";
    std::string header;
    char c;
    while (header.size() < longestPamHeader && nextByte(c)) {
        header += c;
        if (header.size() < end.size() || header.compare(header.size() - end.size(), end.size(), end) != 0) continue;
        std::map<std::string, std::string> fields;
        // A missing field reads as an empty string here, so it fails the comparison, and
        // parseNumber turns a missing size into -1.
        if (!readFields(header, fields) || fields["DEPTH"] != "4" || fields["MAXVAL"] != "255") {
            error = "the decoder's pictures are not RGBA";
            return false;
        }
        const long long columns = parseNumber(fields["WIDTH"]), rows = parseNumber(fields["HEIGHT"]);
        if (columns <= 0 || rows <= 0) {
            error = "the decoder's picture header has no size: WIDTH " + fields["WIDTH"] + ", HEIGHT " + fields["HEIGHT"];
            return false;
        }
        width = columns;
        height = rows;
        return true;
    }
    // Reached at the end of the stream or at the length limit; only the limit sets an error.
    if (header.size() >= longestPamHeader)
        error = "the decoder's picture header is longer than " + std::to_string(longestPamHeader) + " bytes";
    return false;
}

}  // namespace ffglmedia
