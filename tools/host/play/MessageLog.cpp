/*
 * Remembers messages in a set under a lock, which is released before complain prints.
 */
#include "play/MessageLog.h"

#include "ToolSetup.h"

namespace ffglhost {

bool MessageLog::once(const std::string& message) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (!said.insert(message).second) return false;
    }
    complain(message);
    return true;
}

}  // namespace ffglhost
