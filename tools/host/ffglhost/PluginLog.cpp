#include "ffglhost/PluginLog.h"

#include <cstdio>
#include <cstring>

namespace ffglhost {

void writePluginLine(const std::string& line) {
    const std::string marked = "ffgl-host: plug-in: " + line + "\n";
    std::fwrite(marked.data(), 1, marked.size(), stderr);
}

void passOnPluginLog(const char* text) {
    if (text == nullptr) return;
    // A plug-in that never ends its text is cut rather than read on without end.
    const std::string lines(text, strnlen(text, 1 << 16));
    size_t start = 0;
    while (start < lines.size()) {
        const size_t end = lines.find('\n', start);
        writePluginLine(lines.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace ffglhost
