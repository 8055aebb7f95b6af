#pragma once
// A plug-in on the library without GL, for the tables of what each generation answers: an
// event, a standard value with a long name, a range, a group and a display name of its own,
// and a hidden standard value.
#include "ffgl/FreeFrameGLPlugin.h"

namespace protocoltest {

enum : FFUInt32 { SHAKE = 0, LONG_NAMED = 1, HIDDEN = 2 };
constexpr const char* longName = "Strength of the wash over the input";
constexpr const char* longNameGroup = "Look";
constexpr const char* longNameDisplay = "Wash";

FFResult createInstance(CFreeFrameGLPlugin** instance);

}  // namespace protocoltest
