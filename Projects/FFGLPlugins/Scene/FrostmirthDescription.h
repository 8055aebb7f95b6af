#pragma once
// What every Frostmirth module tells its host alike, whichever generation of the interface it
// speaks: the name, the texts, the version and the factory of its instances.
#include "ffgl/FFGL.h"

class CFreeFrameGLPlugin;

namespace frostmirth {

constexpr const char* kName = "Frostmirth";
constexpr const char* kDescription = "Frostmirth";
constexpr const char* kAbout = "Frostmirth: the input inside a snow globe; the event \"shake\" lets it snow.";
constexpr FFUInt32 kMajorVersion = 1;
constexpr FFUInt32 kMinorVersion = 0;

// One instance: the scene behind the adapter, with one input.
FFResult createInstance(CFreeFrameGLPlugin** instance);

}  // namespace frostmirth
