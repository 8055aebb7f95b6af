#pragma once
// An X server of the test's own: Xvfb started on a display number it picks itself (it tells
// the number through -displayfd, so that no other server's number is taken) and stopped by
// its process id when the object goes, or by the system when the test dies.
#include <sys/types.h>

#include <string>

namespace hosttest {

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay() { stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts the server with one screen of 1280x800 at 24 bits; false with error() set.
    bool start();
    void stop();
    // ":N"
    const std::string& name() const { return displayName; }
    const std::string& error() const { return lastError; }

private:
    pid_t pid = -1;
    std::string displayName;
    std::string lastError;
};

}  // namespace hosttest
