#pragma once
// A watchdog over the plugMain calls of a group's child process, on a thread of its own: a call
// that has not returned after the limit ends the process, recorded as the check "hung" of the
// group, naming the call. A plug-in that is only slow goes on.
#include <atomic>
#include <string>
#include <thread>

namespace ffglhost {

class CallWatchdog {
public:
    // Records on the pipe `resultsFd` (not owned) under `group`.
    CallWatchdog(int resultsFd, std::string group, double limitSeconds);
    // Stops watching.
    ~CallWatchdog();
    CallWatchdog(const CallWatchdog&) = delete;
    CallWatchdog& operator=(const CallWatchdog&) = delete;

private:
    void watch();

    int resultsFd;
    std::string group;
    double limitSeconds;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

}  // namespace ffglhost
