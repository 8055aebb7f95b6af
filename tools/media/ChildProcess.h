#pragma once
// A program started with an argument vector (posix_spawnp, never a shell), with at most one
// pipe to it: into its standard input or out of its standard output. The other one is
// /dev/null; its standard error goes to an anonymous memory file that errorOutput() reads, so
// that a chatty child can never block on a full error pipe. The child starts with SIGPIPE at
// its default action and no signal blocked, whatever this process does with them, and in a
// process group of its own: a Ctrl-C at the terminal reaches this process alone, which then
// ends its children the way it chooses (an encoder finishing its file, say).
#include <sys/types.h>
#include <sys/uio.h>

#include <string>
#include <vector>

namespace ffglmedia {

class ChildProcess {
public:
    enum class Pipe { ToInput, FromOutput };

    ChildProcess() = default;
    // Stops and reaps a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs argv[0], looked up in PATH. False with `error` set ("cannot run ffmpeg: No such file
    // or directory") when it cannot be started.
    bool start(const std::vector<std::string>& argv, Pipe pipe, std::string& error);

    // For the next start(): the child's standard input (with Pipe::FromOutput) or standard
    // output (with Pipe::ToInput) is this descriptor instead of /dev/null; -1: /dev/null again.
    void setStandardInput(int fd) { givenInput = fd; }
    void setStandardOutput(int fd) { givenOutput = fd; }
    // For the next start(): whether the child's memory may come in transparent huge pages, as
    // this process's does (the default). A page that size faults in several times slower than
    // as many small ones where memory is fragmented or virtualised, which a child that
    // allocates most of its memory in its first seconds feels.
    void setHugePages(bool allowed) { hugePages = allowed; }

    // Reads until `size` bytes arrived or the output ended; returns the count read.
    size_t read(void* data, size_t size);
    // Everything up to the end of the output.
    std::string readAll();
    // Writes all bytes; false when the child no longer reads. Never raises SIGPIPE.
    bool write(const void* data, size_t size);
    // The same for the pieces one after another, with as few calls as the system allows;
    // `pieces` is used up on the way.
    bool write(std::vector<iovec>& pieces);
    // Ends the pipe: the child sees the end of its input, or its writes fail.
    void closePipe();

    // Closes the pipe and reaps the child; true when it exited with status 0.
    bool wait();
    // Closes the pipe, asks the child to stop (SIGTERM) and reaps it.
    void stop();

    bool isRunning() const { return pid > 0; }
    // What the child wrote to its standard error (its last 64 KiB).
    std::string errorOutput() const;
    // The last non-empty line of errorOutput(), or how the child ended when it wrote nothing:
    // "exited with status 1", "killed by signal 9".
    std::string failureReason() const;

private:
    pid_t pid = -1;
    int pipeFd = -1;
    int errorFd = -1;
    int status = 0;
    int givenInput = -1;
    int givenOutput = -1;
    bool hugePages = true;
};

}  // namespace ffglmedia
