#include "ThreadScheduling.h"

#include <pthread.h>
#include <sched.h>

// SCHED_BATCH: a woken thread of this class never preempts the one running; the scheduler
// treats it as a thread that does not mind waiting for a processor.
void scheduleThisThreadInBackground() {
    const sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
}

NormalScheduling::NormalScheduling() {
    sched_param saved{};
    if (pthread_getschedparam(pthread_self(), &savedClass, &saved) != 0) savedClass = SCHED_OTHER;
    savedPriority = saved.sched_priority;
    if (savedClass == SCHED_OTHER) return;
    const sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &none);
}

NormalScheduling::~NormalScheduling() {
    if (savedClass == SCHED_OTHER) return;
    sched_param saved{};
    saved.sched_priority = savedPriority;
    pthread_setschedparam(pthread_self(), savedClass, &saved);
}
