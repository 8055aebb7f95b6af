#pragma once
// ffgl-host play run in the background on a test's X display, as a user starts it, with its
// window found, read back from the X server and sent keys through xdotool (XTEST, as a keyboard
// types), and its standard error kept in a file.
#include <sys/types.h>

#include <string>
#include <vector>

#include "media/Image.h"

namespace hosttest {

class PlayProcess {
public:
    // Kills a play that is still running (SIGKILL) and reaps it.
    ~PlayProcess();

    // Starts `ffgl-host play` with `arguments` on `display`, its standard error into `logPath`,
    // and waits until its window is mapped; false with the log's end in error() when no window came.
    bool start(const std::string& display, const std::vector<std::string>& arguments, const std::string& logPath);
    // The window's pixels as the X server has them (row 0 the bottom row; alpha 255).
    ffglmedia::Image capture() const;
    // Types the key (an xdotool key name: "1", "Escape") into the window.
    bool key(const std::string& name) const;
    // Resizes the window, as a user drags its corner, and waits until the X server has done it.
    bool resize(int width, int height) const;
    // Asks the window to close, as a window manager does when its close button is pressed.
    bool closeWindow() const;
    // Sends the signal to the process.
    void signal(int number) const;
    // Waits up to `seconds` for the process to end; its exit status, -1 when it did not exit
    // (killed by a signal, or still running).
    int wait(double seconds);
    // What it wrote to standard error so far.
    std::string log() const;
    const std::string& error() const { return lastError; }

private:
    pid_t pid = -1;
    std::string displayName;
    std::string window;
    std::string logFile;
    std::string lastError;
};

// The line of the log that starts with `prefix` ("ffgl-host: played"), or "".
std::string lineStartingWith(const std::string& log, const std::string& prefix);

}  // namespace hosttest
