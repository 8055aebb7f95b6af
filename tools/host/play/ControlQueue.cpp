/*
 * Hands messages between threads under one mutex; take swaps the whole vector out, so the lock is
 * held briefly and the queue starts again empty.
 */
#include "play/ControlQueue.h"

#include <utility>

namespace ffglhost {

void ControlQueue::push(ControlMessage message) {
    const std::lock_guard<std::mutex> guard(lock);
    pending.push_back(std::move(message));
}

std::vector<ControlMessage> ControlQueue::take() {
    std::vector<ControlMessage> taken;
    const std::lock_guard<std::mutex> guard(lock);
    taken.swap(pending);
    return taken;
}

}  // namespace ffglhost
