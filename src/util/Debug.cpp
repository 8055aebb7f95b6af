/*
 * Turns arrays of three element sizes into hexadecimal text through one template that formats
 * element by element with stdPrintf; the overloads differ only in element type and zero-padded
 * format. debugPrint has an empty body, though its arguments are still evaluated at the call.
 */
#include "util/Debug.h"

#include "util/Text.h"

namespace QV {

void debugPrint(const char*, ...) {}

namespace {

template <typename Element>
std::string hexDumpOf(const Element* values, int bytes, int perLine, const char* format) {
    std::string dump;
    if (values == nullptr || bytes < 0)
        return dump;
    // The division drops a trailing partial element: 7 bytes of 4-byte elements give one.
    const int count = bytes / static_cast<int>(sizeof(Element));
    std::string element;
    for (int i = 0; i < count; ++i) {
        // The separator is already written at this point, so a broken line ends in ", ".
        if (i != 0 && perLine >= 1 && i % perLine == 0)
            dump += '\n';
        stdPrintf(element, format, static_cast<unsigned int>(values[i]));
        dump += element;
        if (i != count - 1)
            dump += ", ";
    }
    return dump;
}

}  // namespace

std::string hexDump(const unsigned int* values, int bytes, int perLine) {
    return hexDumpOf(values, bytes, perLine, "0x%08X");
}

std::string hexDump(const unsigned short* values, int bytes, int perLine) {
    return hexDumpOf(values, bytes, perLine, "0x%04X");
}

std::string hexDump(const unsigned char* values, int bytes, int perLine) {
    return hexDumpOf(values, bytes, perLine, "0x%02X");
}

}  // namespace QV
