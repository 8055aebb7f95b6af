/*
 * Receives MIDI events on a thread and queues the control messages the map makes of them. start
 * opens the sequencer and its port before the thread begins, as listen uses both. listen reads the
 * map without a lock, so the map must be loaded before start and stay unchanged, and map and queue
 * must outlive this object.
 */
#include "play/MidiInput.h"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <vector>

namespace ffglhost {

MidiInput::~MidiInput() {
    stopping = true;
    // The thread still uses the sequencer until it is joined, so closing comes after.
    if (thread.joinable()) thread.join();
    if (sequencer != nullptr) snd_seq_close(sequencer);
}

bool MidiInput::start() {
    const int opened = snd_seq_open(&sequencer, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (opened < 0) {
        sequencer = nullptr;
        lastError = std::string("cannot open the ALSA sequencer for MIDI: ") + snd_strerror(opened);
        return false;
    }
    snd_seq_set_client_name(sequencer, "ffgl-host");
    // The two write capabilities let other clients send to the port and subscribe it to their
    // output.
    port = snd_seq_create_simple_port(sequencer, "control", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                      SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0) {
        lastError = std::string("cannot make the MIDI port: ") + snd_strerror(port);
        return false;
    }
    name = "ffgl-host:control (" + std::to_string(snd_seq_client_id(sequencer)) + ":" + std::to_string(port) + ")";
    thread = std::thread([this] { listen(); });
    return true;
}

void MidiInput::listen() {
    std::vector<pollfd> descriptors(static_cast<size_t>(snd_seq_poll_descriptors_count(sequencer, POLLIN)));
    snd_seq_poll_descriptors(sequencer, descriptors.data(), static_cast<unsigned>(descriptors.size()), POLLIN);
    while (!stopping) {
        // The timeout of 100 ms bounds how long the destructor waits for stopping to be seen.
        if (poll(descriptors.data(), descriptors.size(), 100) <= 0) continue;
        snd_seq_event_t* event = nullptr;
        // One wake-up may bring several events, so they are read until the non-blocking sequencer
        // has no more.
        while (snd_seq_event_input(sequencer, &event) >= 0 && event != nullptr) {
            std::optional<ControlMessage> message;
            // ALSA counts channels from 0, the map from 1: 9 here is channel 10 there.
            if (event->type == SND_SEQ_EVENT_NOTEON)
                message = map.translate(MidiKind::Note, event->data.note.channel + 1, event->data.note.note,
                                        event->data.note.velocity);
            else if (event->type == SND_SEQ_EVENT_CONTROLLER)
                message = map.translate(MidiKind::Controller, event->data.control.channel + 1,
                                        static_cast<int>(event->data.control.param), event->data.control.value);
            if (message) queue.push(std::move(*message));
        }
    }
}

}  // namespace ffglhost
