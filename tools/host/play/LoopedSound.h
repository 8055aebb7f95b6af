#pragma once
// The sound of a video input, played in a loop on the default audio output as long as play
// runs: ffmpeg decodes it (again from the start at its end) through a pipe into an SDL audio
// device, whose thread reads the pipe as it plays.
#include <string>

#include "media/ChildProcess.h"

namespace ffglhost {

class LoopedSound {
public:
    LoopedSound() = default;
    // Closes the device and stops the decoder.
    ~LoopedSound();
    LoopedSound(const LoopedSound&) = delete;
    LoopedSound& operator=(const LoopedSound&) = delete;

    // Starts playing the first sound track of `path`; false with error() set when no audio
    // output can be had or ffmpeg cannot run (play goes on silent).
    bool start(const std::string& path);
    const std::string& error() const { return lastError; }

    // SDL's audio thread: fills `bytes` from the pipe, silence where it has nothing.
    void fill(unsigned char* bytes, int size);

private:
    ffglmedia::ChildProcess decoder;
    unsigned device = 0;
    bool audioStarted = false;
    std::string lastError;
};

}  // namespace ffglhost
