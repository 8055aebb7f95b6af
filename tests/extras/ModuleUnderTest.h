#pragma once
// The effect's module that a suite drives: the one built beside it, or the one the environment's
// FROSTMIRTH_MODULE names, as the suites' second runs on the FFGL 2 module set it.
#include <cstdlib>
#include <string>

namespace testsupport {

inline std::string moduleUnderTest(const char* built) {
    const char* named = std::getenv("FROSTMIRTH_MODULE");
    return named != nullptr && *named != '\0' ? named : built;
}

}  // namespace testsupport
