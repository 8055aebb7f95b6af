/*
 * Loads XML through memory: the file is read whole as bytes, its line ends are unified, and
 * parseXml() hands a padded copy to TinyXML.
 */
#include "params/XmlDocument.h"

#include <cstdio>
#include <memory>

namespace QV {

namespace {

// The longest UTF-8 sequence TinyXML takes from its lead byte is four bytes.
constexpr size_t nulPadding = 4;

std::string normalizedLineEnds(const std::string& text) {
    std::string normalized;
    normalized.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            normalized += text[i];
        } else {
            normalized += '\n';
            // Skips the second half of a pair, so "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return normalized;
}

}  // namespace

bool parseXml(TiXmlDocument& document, const std::string& text) {
    std::string padded = text;
    // A multi-byte character cut off at the end then runs into these zeros instead of past the
    // buffer.
    padded.append(nulPadding, '\0');
    document.Parse(padded.c_str());
    return !document.Error();
}

bool loadXmlFile(TiXmlDocument& document, const char* path) {
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(path ? std::fopen(path, "rb") : nullptr,
                                                                  &std::fclose);
    if (!file) return false;
    std::string text;
    char chunk[4096];
    for (size_t read; (read = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) text.append(chunk, read);
    // fread gives 0 at the end and on failure alike; this keeps a partial text from being parsed.
    if (std::ferror(file.get())) return false;
    return parseXml(document, normalizedLineEnds(text));
}

}  // namespace QV
