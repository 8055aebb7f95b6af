#pragma once
// Where a plug-in's own messages go: to standard error, each line marked as the plug-in's, both
// what it prints on standard output (PluginOutputRelay) and what an FFGL 2 plug-in hands the
// host through SetLogCallback.
#include <string>

namespace ffglhost {

// Writes "ffgl-host: plug-in: <line>\n" to standard error in one write (standard error is unbuffered).
void writePluginLine(const std::string& line);
// The function handed to SetLogCallback: the text's lines (a last line break dropped), each
// through writePluginLine; nothing for null.
void passOnPluginLog(const char* text);

}  // namespace ffglhost
