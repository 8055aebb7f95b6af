#pragma once
// How many times a long loop runs: its full count in the normal build, a smaller one (never
// zero) where AddressSanitizer slows every step down, so that the suite keeps within CI's time.

namespace reliability {

constexpr int scaledCount([[maybe_unused]] int normal, [[maybe_unused]] int sanitized) {
#ifdef FROSTMIRTH_SANITIZED
    return sanitized > 0 ? sanitized : 1;
#else
    return normal;
#endif
}

}  // namespace reliability
