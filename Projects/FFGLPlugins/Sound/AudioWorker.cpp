#include "AudioWorker.h"

#include "ModuleReference.h"
#include "QuietAudioErrors.h"
#include "ThreadScheduling.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace AudioWorker {
namespace {

class Worker {
public:
    // At the end of the process, with sounds still alive.
    ~Worker() { finish(); }

    void addUser() { ++users; }

    void removeUser() {
        if (--users == 0) finish();
    }

    bool run(std::function<void()> job) {
        if (!thread.joinable() && !start()) return false;
        {
            const std::lock_guard<std::mutex> held(lock);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
        return true;
    }

private:
    bool start() {
        module = std::make_unique<ModuleReference>(reinterpret_cast<const void*>(&AudioWorker::run));
        try {
            thread = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            module.reset();
            return false;
        }
        return true;
    }

    // Lets the thread run the jobs it has, then waits for it to end.
    void finish() {
        if (!thread.joinable()) return;
        {
            const std::lock_guard<std::mutex> held(lock);
            ending = true;
        }
        wake.notify_one();
        thread.join();
        ending = false;
        // With no subsystem left, nobody else in the process uses SDL: free what it keeps
        // besides (hints, log settings, this thread's error text), which would be lost when the
        // plug-in is unloaded.
        if (SDL_WasInit(0) == 0) SDL_Quit();
        module.reset();
    }

    void work() {
        scheduleThisThreadInBackground();
        quietAudioErrorsOnThisThread();
        runJobs();
        // SDL keeps its error texts per thread; this thread is the plug-in's, not one SDL ends.
        SDL_TLSCleanup();
    }

    void runJobs() {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            wake.wait(held, [this] { return ending || !jobs.empty(); });
            if (jobs.empty()) return;
            const std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            held.unlock();
            job();
            held.lock();
        }
    }

    // Used by the host's calling thread alone.
    int users = 0;
    std::thread thread;
    std::unique_ptr<ModuleReference> module;  // while the thread runs

    // Shared with the thread.
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool ending = false;
};

Worker& worker() {
    static Worker theWorker;
    return theWorker;
}

}  // namespace

User::User() { worker().addUser(); }

User::~User() { worker().removeUser(); }

bool run(std::function<void()> job) { return worker().run(std::move(job)); }

}  // namespace AudioWorker
