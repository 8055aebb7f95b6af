#pragma once
// MIDI from the ALSA sequencer: a client "ffgl-host" with a port "control" that other programs
// connect to (aconnect, a keyboard's driver); note-ons and controller changes go through the
// mapping into the control queue, on a thread of its own.
#include <atomic>
#include <string>
#include <thread>

#include "play/ControlQueue.h"
#include "play/MidiMap.h"

typedef struct _snd_seq snd_seq_t;

namespace ffglhost {

class MidiInput {
public:
    MidiInput(const MidiMap& map, ControlQueue& queue) : map(map), queue(queue) {}
    ~MidiInput();
    MidiInput(const MidiInput&) = delete;
    MidiInput& operator=(const MidiInput&) = delete;

    // Opens the sequencer and the port; false with error() set when the machine has none.
    bool start();
    const std::string& error() const { return lastError; }
    // "ffgl-host:control" as aconnect names it, with the client's number.
    const std::string& portName() const { return name; }

private:
    void listen();

    const MidiMap& map;
    ControlQueue& queue;
    snd_seq_t* sequencer = nullptr;
    int port = -1;
    std::atomic<bool> stopping{false};
    std::thread thread;
    std::string name;
    std::string lastError;
};

}  // namespace ffglhost
