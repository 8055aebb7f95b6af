/*
 * Takes OSC messages on liblo's server thread and queues the valid ones as control messages. start
 * registers one handler for everything before the thread runs; it calls receive, which unpacks the
 * arguments and leaves their meaning to readOscMessage. receive therefore runs on the server
 * thread, and the targets and queue must outlive this object.
 */
#include "play/OscControl.h"

#include <lo/lo.h>

#include <vector>

#include "play/OscMessages.h"

namespace ffglhost {

namespace {

// liblo's error handler gets no user pointer, so the text passes through this variable. Being per
// thread, it gives start the error raised by its own call, not one from a running server.
thread_local std::string serverError;

void onServerError(int number, const char* message, const char* where) {
    serverError = std::string(message != nullptr ? message : "error") + " (" + std::to_string(number) +
                  (where != nullptr ? std::string(", ") + where : std::string()) + ")";
}

int onMessage(const char* path, const char* types, lo_arg** argv, int, lo_message, void* user) {
    static_cast<OscControl*>(user)->receive(path, types != nullptr ? types : "", reinterpret_cast<void**>(argv));
    return 0;
}

// T and F carry no data, so their value comes from the type alone and the pointer is not followed.
// S is folded into s; a type not listed keeps its letter, by which readOscMessage refuses it where
// a number or a text is wanted.
OscArgument argumentOf(char type, const lo_arg* value) {
    OscArgument argument;
    argument.type = type;
    switch (type) {
    case 'i': argument.number = value->i; break;
    case 'h': argument.number = static_cast<double>(value->h); break;
    case 'f': argument.number = value->f; break;
    case 'd': argument.number = value->d; break;
    case 'T': argument.number = 1.0; break;
    case 'F': argument.number = 0.0; break;
    case 's': case 'S': argument.type = 's'; argument.text = &value->s; break;
    default: break;
    }
    return argument;
}

}  // namespace

OscControl::~OscControl() {
    if (server != nullptr) lo_server_thread_free(static_cast<lo_server_thread>(server));
}

bool OscControl::start(int port) {
    serverError.clear();
    const std::string service = std::to_string(port);
    server = lo_server_thread_new_with_proto(service.c_str(), LO_UDP, onServerError);
    if (server == nullptr) {
        lastError = "cannot take OSC on UDP port " + service + ": " + (serverError.empty() ? "refused" : serverError);
        return false;
    }
    // The null path and types match every message, so unknown addresses reach receive and can be
    // reported.
    lo_server_thread_add_method(static_cast<lo_server_thread>(server), nullptr, nullptr, onMessage, this);
    if (lo_server_thread_start(static_cast<lo_server_thread>(server)) < 0) {
        lastError = "cannot start the OSC thread on port " + service;
        return false;
    }
    return true;
}

void OscControl::receive(const std::string& path, const std::string& types, void** values) {
    std::vector<OscArgument> arguments;
    for (size_t i = 0; i < types.size(); ++i)
        arguments.push_back(argumentOf(types[i], static_cast<const lo_arg*>(values[i])));
    ControlMessage message;
    std::string problem;
    switch (readOscMessage(targets, path, arguments, message, problem)) {
    case OscMeaning::Control: queue.push(std::move(message)); break;
    case OscMeaning::Nothing: break;
    case OscMeaning::Unknown:
    case OscMeaning::Malformed: log.once(problem + ": ignored"); break;
    }
}

}  // namespace ffglhost
