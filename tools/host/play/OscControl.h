#pragma once
// OSC over UDP through liblo: a server thread on a port, whose messages (see OscMessages.h)
// go into the control queue. A malformed or unknown message is logged once and ignored.
#include <string>

#include "play/ControlQueue.h"
#include "play/ControlTargets.h"
#include "play/MessageLog.h"

typedef void* lo_server_thread;

namespace ffglhost {

class OscControl {
public:
    OscControl(const ControlTargets& targets, ControlQueue& queue) : targets(targets), queue(queue) {}
    ~OscControl();
    OscControl(const OscControl&) = delete;
    OscControl& operator=(const OscControl&) = delete;

    // Listens on the UDP port; false with error() set when the port cannot be had.
    bool start(int port);
    const std::string& error() const { return lastError; }

    // liblo's callback, for every message.
    void receive(const std::string& path, const std::string& types, void** values);

private:
    const ControlTargets& targets;
    ControlQueue& queue;
    MessageLog log;
    lo_server_thread server = nullptr;
    std::string lastError;
};

}  // namespace ffglhost
