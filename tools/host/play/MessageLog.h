#pragma once
// Complaints about control messages that come again and again (a controller sending the same
// unknown address at every move): each distinct complaint is printed once.
#include <mutex>
#include <set>
#include <string>

namespace ffglhost {

class MessageLog {
public:
    // Prints "ffgl-host: " and the message the first time it comes; true then.
    bool once(const std::string& message);

private:
    std::mutex lock;
    std::set<std::string> said;
};

}  // namespace ffglhost
