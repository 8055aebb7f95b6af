// How the plug-in's sound thread is scheduled beside the host's threads: one source file per
// platform.
#pragma once

// Puts the calling thread in the background class: work handed to it from the host's thread
// (decoding the bells, opening and closing outputs) does not take the processor from the host's
// thread when it wakes, and runs where and when a processor is free. Threads started by the
// calling thread would inherit the class.
void scheduleThisThreadInBackground();

// For its lifetime the calling thread is scheduled as threads normally are, so that the threads
// it starts meanwhile (a sound library's mixing thread) are not in the background class.
class NormalScheduling {
public:
    NormalScheduling();
    ~NormalScheduling();
    NormalScheduling(const NormalScheduling&) = delete;
    NormalScheduling& operator=(const NormalScheduling&) = delete;

private:
    int savedClass;
    int savedPriority;
};
