#pragma once
// The library's diagnostic channel and hexadecimal dumps of memory.

#include <string>

namespace QV {

// The single diagnostic channel of the library: printf-style, and it discards its message
// (nothing is formatted, nothing is written).
void debugPrint(const char* format, ...) __attribute__((format(QV_PRINTF, 1, 2)));

// Comma-separated "0x%08X" / "0x%04X" / "0x%02X" of the bytes / element-size elements of
// values, a line feed before every perLine-th element, no final line feed. Negative bytes
// or null values give an empty text; perLine below 1 puts every element on one line.
// Formats through stdPrintf's shared buffer: one thread at a time.
std::string hexDump(const unsigned int* values, int bytes, int perLine);
std::string hexDump(const unsigned short* values, int bytes, int perLine);
std::string hexDump(const unsigned char* values, int bytes, int perLine);

}  // namespace QV
