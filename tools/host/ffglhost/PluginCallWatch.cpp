/*
 * Counts calls begun and ended, which differ while one runs; the code is stored first, so a new
 * count never meets an older code.
 */
#include "ffglhost/PluginCallWatch.h"

#include <atomic>

namespace ffglhost::pluginCalls {
namespace {

std::atomic<uint64_t> begun{0};
std::atomic<uint64_t> ended{0};
std::atomic<FFUInt32> lastCode{0};

}  // namespace

void begin(FFUInt32 code) {
    lastCode = code;
    ++begun;
}

void end() {
    ++ended;
}

Current current() {
    const uint64_t serial = begun;
    const FFUInt32 code = lastCode;
    return {ended != serial, code, serial};
}

}  // namespace ffglhost::pluginCalls
