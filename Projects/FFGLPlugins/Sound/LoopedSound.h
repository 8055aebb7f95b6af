// A WAV sound that plays in a loop through SDL's audio output until it is stopped.
//
// Nothing here waits for the file or the audio: the file is read and decoded, and the output
// opened and closed, on the AudioWorker's thread. The first play hands the reading and the
// opening over and returns; the sound is heard once it is decoded and the device runs (a few
// milliseconds later), from wherever plays and stops have left it by then: a stop before the
// sound or the device is ready leaves it silent.
#pragma once

#include "AudioWorker.h"

#include <memory>
#include <string>

class AudioOutput;
class LoopPlayback;

class LoopedSound {
public:
    // The WAV file at `path`, read (DecodedSound) at the first play. Reads nothing and opens no
    // audio output.
    explicit LoopedSound(std::string path);

    // Stops the sound and hands the closing of its output, if one was opened, to the worker. The
    // last sound of the process waits for the worker to finish what it was handed.
    ~LoopedSound();
    LoopedSound(const LoopedSound&) = delete;
    LoopedSound& operator=(const LoopedSound&) = delete;

    // Starts the loop from its beginning; while it plays (or fades out) it just keeps going. The
    // first call has the file decoded and the default output opened; false once that has failed
    // or the file did not decode, and nothing plays.
    bool play();

    // Fades out over 10 ms, after which the output carries silence.
    void stop();

private:
    const AudioWorker::User worker;  // first, so that it goes last
    const std::string path;
    const std::shared_ptr<LoopPlayback> playback;
    std::shared_ptr<AudioOutput> output;  // none before the first play
};
