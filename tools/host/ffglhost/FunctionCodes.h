#pragma once
// Names of the FFGL function codes and parameter types, as a host reports them.
#include <cstdint>
#include <string>

#include "ffgl/FFGL.h"

namespace ffglhost {

// The 32-bit number an answer word carries, as hosts read it: plug-ins built in debug mode
// answer numbers with garbage in the upper half of the word (0x000055b500000001 for 1).
inline FFUInt32 answerNumber(FFWord word) {
    return static_cast<FFUInt32>(reinterpret_cast<uintptr_t>(word.address) & 0xFFFFFFFFu);
}

// "FF_GETINFO" … "FF_SETTIME", "FF_CONNECT", "FF_DISCONNECT", "FF_RESIZE",
// "FF_GETNUMPARAMETERELEMENTS", "FF_GETPARAMETERUSAGE", "FF_GETPLUGINSHORTNAME"; "code N" else.
std::string functionCodeName(FFUInt32 code);
// "boolean", "event", "red", "green", "blue", "x position", "y position", "standard", "text";
// "type N" else.
std::string parameterTypeName(FFUInt32 type);

}  // namespace ffglhost
