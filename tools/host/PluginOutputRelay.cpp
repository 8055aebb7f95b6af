#include "PluginOutputRelay.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "ffglhost/PluginLog.h"

namespace ffglhost {

PluginOutputRelay::PluginOutputRelay() {
    int ends[2];
    // The duplicate gets number 3 or higher, clear of the standard descriptors even if one of them
    // is closed.
    const int saved = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved < 0) return;
    if (pipe2(ends, O_CLOEXEC) != 0) {
        ::close(saved);
        return;
    }
    FILE* stream = fdopen(saved, "w");
    if (stream == nullptr || dup2(ends[1], STDOUT_FILENO) < 0) {
        if (stream != nullptr) std::fclose(stream);
        else ::close(saved);
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    ::close(ends[1]);
    // A plug-in's lines reach standard error as it prints them, not when it unloads.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    outputFd = saved;
    output = stream;
    relayThread = std::thread(&PluginOutputRelay::relay, this, ends[0]);
}

PluginOutputRelay::~PluginOutputRelay() {
    if (!relayThread.joinable()) return;
    // Both buffers must empty while descriptor 1 is still the pipe; flushed after the dup2, the
    // plug-in's text would land in the tool's output.
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(output);
    // The pipe ends when descriptor 1 is the tool's output again: the relay then reads its end.
    dup2(outputFd, STDOUT_FILENO);
    relayThread.join();
    // Closes outputFd as well, since the stream was made from it.
    std::fclose(output);
}

void PluginOutputRelay::relay(int readEnd) {
    std::string pending;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(readEnd, buffer, sizeof buffer)) > 0) {
        pending.append(buffer, size_t(count));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            writePluginLine(pending.substr(0, end));
    }
    if (!pending.empty()) writePluginLine(pending);
    ::close(readEnd);
}

}  // namespace ffglhost
