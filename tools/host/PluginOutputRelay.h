#pragma once
// Keeps a loaded plug-in's prints off the tool's own output: while it lives, the process's
// standard output (descriptor 1, where a plug-in's printf and std::cout land) is a pipe whose
// lines go to standard error as "ffgl-host: plug-in: <line>", and the tool writes its own
// output (a description, a video on standard output) to toolOutput() instead.
#include <cstdio>
#include <thread>

namespace ffglhost {

class PluginOutputRelay {
public:
    // Moves descriptor 1 onto the pipe; on failure everything stays where it was.
    PluginOutputRelay();
    // Passes on what is still buffered and puts descriptor 1 back.
    ~PluginOutputRelay();
    PluginOutputRelay(const PluginOutputRelay&) = delete;
    PluginOutputRelay& operator=(const PluginOutputRelay&) = delete;

    // The tool's own standard output, as a stream and as a descriptor.
    FILE* toolOutput() const { return output; }
    int toolOutputFd() const { return outputFd; }

private:
    void relay(int readEnd);

    int outputFd = 1;
    FILE* output = stdout;
    std::thread relayThread;
};

}  // namespace ffglhost
