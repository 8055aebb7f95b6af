#pragma once
// A WAV file decoded into interleaved 32-bit float frames, whatever sample format it holds, so
// that a loop of it can be faded.
#include <string>
#include <vector>

struct DecodedSound {
    // Sample rates a sound may have: what SDL converts and a device can play.
    static constexpr int kLowestRate = 8000;
    static constexpr int kHighestRate = 192000;

    // Decodes the WAV file at `path`; false, and `sound` as it was, when it cannot be read as a
    // WAV sound, when a chunk declares more bytes than the file holds, when its rate is outside
    // the rates above or when it holds no frames. Opens no audio output.
    static bool decode(const std::string& path, DecodedSound& sound);

    std::vector<float> samples;  // not empty once decoded
    int frequency = 0;
    int channels = 0;
};
