#pragma once
// The plug-in's messages to its host: written unchanged on standard output, or, once the host
// has handed over a function for them, passed to it a line at a time.

#include <string>

namespace QV {

using LogLineFunction = void (*)(const char* line);

// Where the lines of later messages go; null sends them to standard output again. Safe to call
// from any thread.
void setLogLineFunction(LogLineFunction function);

// `text` as it is on standard output; or each of its lines without the line feed to the
// function set, a last line without one included.
void logMessage(const std::string& text);
void logMessage(const char* text);
// logMessage of the printf-style formatting of the arguments.
void logMessagef(const char* format, ...) __attribute__((format(QV_PRINTF, 1, 2)));

}  // namespace QV
