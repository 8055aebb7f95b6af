#include "check/CallWatchdog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "check/CheckRecorder.h"
#include "ffglhost/FunctionCodes.h"
#include "ffglhost/PluginCallWatch.h"

namespace ffglhost {
namespace {

// Time is counted in the kernel's sleeps, each at least this long, rather than read from the
// clocks the virtual clock may be driving.
constexpr auto step = std::chrono::milliseconds(50);

}  // namespace

CallWatchdog::CallWatchdog(int resultsFd, std::string group, double limitSeconds)
    : resultsFd(resultsFd), group(std::move(group)), limitSeconds(limitSeconds), thread([this] { watch(); }) {}

CallWatchdog::~CallWatchdog() {
    stopping = true;
    thread.join();
}

void CallWatchdog::watch() {
    uint64_t watched = 0;
    double waited = 0.0;
    while (!stopping) {
        std::this_thread::sleep_for(step);
        const pluginCalls::Current call = pluginCalls::current();
        if (!call.underWay || call.serial != watched) {
            watched = call.serial;
            waited = 0.0;
            continue;
        }
        waited += std::chrono::duration<double>(step).count();
        if (waited < limitSeconds) continue;
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", limitSeconds);
        CheckRecorder(resultsFd, group)
            .write(Outcome::Fail, hungCheck, functionCodeName(call.code) + " has not returned after " + limit + " s");
        // The call holds the thread that would end the group: the process ends here.
        _exit(0);
    }
}

}  // namespace ffglhost
