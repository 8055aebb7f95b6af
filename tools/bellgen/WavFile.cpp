/*
 * Writes a loop as a WAV file, scaled to a chosen peak. A first pass over the mix finds the
 * loudest sample of both channels, then the header and the interleaved samples go out through
 * put16 and put32, which fix the byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    // Low byte first, as WAV requires, whatever the byte order of the machine.
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const LoopMix& mix, int sampleRate, double peak, const std::string& path) {
    // The tiny floor keeps a silent mix from dividing by zero below.
    float loudest = 1e-9f;
    for (std::size_t i = 0; i < mix.frames(); ++i)
        loudest = std::max({loudest, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    // One scale for both channels keeps the stereo balance. With peak 0.85 and loudest 2.0 it is
    // about 13926, so the loudest sample becomes 27852. A peak above 1 would not fit 16 bits.
    const double scale = peak * 32767.0 / loudest;

    const std::uint16_t channels = 2, bits = 16;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(mix.frames() * channels * bits / 8);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * channels * bits / 8);
    put16(out, channels * bits / 8);
    put16(out, bits);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(mix.left[i] * scale))));
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(mix.right[i] * scale))));
    }
    // Closing flushes the buffer, so a late write error still shows in the result.
    out.close();
    return static_cast<bool>(out);
}
