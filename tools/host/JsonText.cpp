/*
 * Turns texts and numbers into JSON literals. jsonString() walks the bytes, escapes the ASCII ones
 * that need it and hands each byte from 0x80 up to sequenceLength(), which decides whether a whole
 * UTF-8 sequence is copied or a single byte replaced.
 */
#include "JsonText.h"

#include <cmath>
#include <cstdio>

namespace ffglhost {

namespace {

// The length of the well-formed UTF-8 sequence at `at` (2 to 4), or 0: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
size_t sequenceLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // Leads 0x80 to 0xC1 and 0xF5 upwards match no branch and leave the length 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would encode the surrogate U+D800.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 90 80 80 would be U+110000.
        if (lead == 0xF4) high = 0x8F;
    }
    // Also rejects a sequence cut off by the end of the text, before its bytes are read.
    if (length == 0 || at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const size_t length = sequenceLength(text, i)) {
            out.append(text, i, length);
            // The loop's own ++i steps over the last byte.
            i += length - 1;
        } else {
            // Only this byte is consumed; the next one is judged afresh.
            out += "\\ufffd";
        }
    }
    return out + "\"";
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace ffglhost
