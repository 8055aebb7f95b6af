// The plug-in's one thread, for the sound calls that wait (reading and decoding the sound file,
// starting SDL's audio, opening and closing a device), so that the host's thread never waits
// for them. It runs in the background scheduling class (ThreadScheduling.h), so that handing it
// a job does not take the processor from the host's thread.
//
// Jobs run one at a time, in the order they were handed over. The thread starts with the first
// job and runs while there are users (the sounds); when the last user goes, the jobs handed over
// before are finished and the thread ends, with the calling thread waiting for that, and SDL is
// shut down if nothing else in the process uses it. While the
// thread runs it holds a reference to the module containing this code, so that a host that
// unloads the plug-in then (against its contract, or with a sound left alive) leaves the code
// of a running thread in place rather than pulling it away or waiting on it while it unloads.
#pragma once

#include <functional>

namespace AudioWorker {

// One user of the thread while it lives. The last user's destruction waits for the jobs handed
// over before and ends the thread.
class User {
public:
    User();
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;
};

// Hands `job` to the thread, starting it if need be, and returns at once; false, and the job
// dropped, when the system cannot start a thread. Called from one thread at a time, as the host
// calls the plug-in.
bool run(std::function<void()> job);

}  // namespace AudioWorker
