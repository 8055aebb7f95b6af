/*
 * Keeps the addresses of handed-out instances in one set behind one mutex. Each operation holds
 * the lock for a single set access and compares addresses without following them, so even a freed
 * pointer can be looked up.
 */
#include "ffgl/LiveInstances.h"

#include <mutex>
#include <new>
#include <unordered_set>

namespace ffgl {
namespace {

std::mutex lock;
std::unordered_set<const void*> live;

}  // namespace

bool addLiveInstance(const void* instance) {
    const std::lock_guard<std::mutex> held(lock);
    try {
        return live.insert(instance).second;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool removeLiveInstance(const void* instance) {
    const std::lock_guard<std::mutex> held(lock);
    return live.erase(instance) != 0;
}

bool isLiveInstance(const void* instance) {
    const std::lock_guard<std::mutex> held(lock);
    return live.count(instance) != 0;
}

}  // namespace ffgl
