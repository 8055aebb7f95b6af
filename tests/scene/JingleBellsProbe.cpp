// A shared module holding JingleBells, as Frostmirth.so does, that answers where it looks for
// its sound.
#include "JingleBells.h"

#include <string>

extern "C" __attribute__((visibility("default"))) const char* jingleBellsResourcePath() {
    static const std::string path = JingleBells::defaultResourcePath();
    return path.c_str();
}
