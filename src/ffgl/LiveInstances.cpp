#include "ffgl/LiveInstances.h"

#include <mutex>
#include <new>
#include <unordered_set>

namespace ffgl {
namespace {

std::mutex lock;

// Never destroyed, so that a host calling in while the module's statics are torn down at exit
// finds the set still there.
std::unordered_set<const void*>& instances() {
    static auto* live = new std::unordered_set<const void*>;
    return *live;
}

}  // namespace

bool addLiveInstance(const void* instance) {
    const std::lock_guard<std::mutex> held(lock);
    try {
        return instances().insert(instance).second;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool removeLiveInstance(const void* instance) {
    const std::lock_guard<std::mutex> held(lock);
    return instances().erase(instance) != 0;
}

bool isLiveInstance(const void* instance) {
    const std::lock_guard<std::mutex> held(lock);
    return instances().count(instance) != 0;
}

}  // namespace ffgl
