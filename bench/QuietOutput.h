#pragma once
// One of the process's output streams sent to /dev/null while this lives: at every
// FF_INSTANTIATEGL the adapter writes two viewport lines, the FFGL 1.5 module on standard output
// and the FFGL 2 module through the host's log on standard error, which would break into the
// benchmark tables and logs.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class QuietOutput {
public:
    // STDOUT_FILENO or STDERR_FILENO.
    explicit QuietOutput(int stream) : stream(stream), saved(dup(stream)) {
        std::fflush(nullptr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, stream);
        close(null);
    }
    ~QuietOutput() {
        std::fflush(nullptr);
        dup2(saved, stream);
        close(saved);
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int stream;
    int saved;
};
