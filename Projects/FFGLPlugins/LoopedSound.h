// A WAV sound that plays in a loop through SDL's audio output until it is stopped.
//
// Nothing here waits for the file or the audio: the sound is decoded, and the output opened and
// closed, on the AudioWorker's thread, in the order they were handed over. The first play hands
// the opening over and returns; the sound is heard once it is decoded and the device runs (a few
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
    // Hands the decoding of the WAV file at `path` (DecodedSound) to the worker and returns at
    // once; null when the worker cannot start. A file that does not decode leaves the sound
    // silent, its first play failing the next one. Opens no audio output.
    static std::unique_ptr<LoopedSound> load(const std::string& path);

    // Stops the sound and hands the closing of its output, if one was opened, to the worker. The
    // last sound of the process waits for the worker to finish what it was handed.
    ~LoopedSound();
    LoopedSound(const LoopedSound&) = delete;
    LoopedSound& operator=(const LoopedSound&) = delete;

    // Starts the loop from its beginning; while it plays (or fades out) it just keeps going. The
    // first call has the default output opened; false once that has failed or the sound did not
    // decode, and nothing plays.
    bool play();

    // Fades out over 10 ms, after which the output carries silence.
    void stop();

private:
    LoopedSound();

    const AudioWorker::User worker;  // first, so that it goes last
    const std::shared_ptr<LoopPlayback> playback;
    std::shared_ptr<AudioOutput> output;  // none before the first play
};
