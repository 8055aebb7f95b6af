// A decoded WAV sound that plays in a loop through SDL's audio output until it is stopped.
//
// Nothing here waits for the audio: the output is opened and closed on the AudioWorker's thread.
// The first play hands the opening over and returns; the sound is heard once the device runs (a
// few milliseconds later), from wherever plays and stops have left it by then: a stop before the
// device is ready leaves it silent.
#pragma once

#include "AudioWorker.h"

#include <memory>
#include <string>

class AudioOutput;
class LoopPlayback;

class LoopedSound {
public:
    // Sample rates a sound may have: what SDL converts and a device can play.
    static constexpr int kLowestRate = 8000;
    static constexpr int kHighestRate = 192000;

    // Decodes the WAV file at `path`; null when it cannot be read as a WAV sound, when a chunk
    // declares more bytes than the file holds, or when its rate is outside the rates above.
    // Opens no audio output.
    static std::unique_ptr<LoopedSound> load(const std::string& path);

    // Stops the sound and hands the closing of its output, if one was opened, to the worker. The
    // last sound of the process waits for the worker to finish what it was handed.
    ~LoopedSound();
    LoopedSound(const LoopedSound&) = delete;
    LoopedSound& operator=(const LoopedSound&) = delete;

    // Starts the loop from its beginning; while it plays (or fades out) it just keeps going. The
    // first call has the default output opened; false once that has failed, and nothing plays.
    bool play();

    // Fades out over 10 ms, after which the output carries silence.
    void stop();

private:
    explicit LoopedSound(std::shared_ptr<LoopPlayback> playback);

    const AudioWorker::User worker;  // first, so that it goes last
    const std::shared_ptr<LoopPlayback> playback;
    std::shared_ptr<AudioOutput> output;  // none before the first play
};
