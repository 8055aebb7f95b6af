#pragma once
// The protocol tables of both generations: names of the FFGL function codes and parameter
// types, as a host reports them.
#include <cstdint>
#include <string>

#include "ffgl/FFGL.h"

namespace ffglhost {

// Which protocol a plug-in speaks, as its info record's API major says: 1 FFGL 1.5, 2 FFGL 2.
enum class Generation { Ffgl1, Ffgl2 };

// The 32-bit number an answer word carries, as hosts read it: plug-ins built in debug mode
// answer numbers with garbage in the upper half of the word (0x000055b500000001 for 1).
inline FFUInt32 answerNumber(FFWord word) {
    return static_cast<FFUInt32>(reinterpret_cast<uintptr_t>(word.address) & 0xFFFFFFFFu);
}

// FFGL 1.5: "FF_GETINFO" … "FF_SETTIME", "FF_CONNECT", "FF_DISCONNECT", "FF_RESIZE",
// "FF_GETNUMPARAMETERELEMENTS", "FF_GETPARAMETERUSAGE", "FF_GETPLUGINSHORTNAME";
// FFGL 2: "FF_GET_INFO", "FF_INITIALISE_V2", "FF_PROCESS_OPENGL" … "FF_GET_PARAM_DISPLAY_NAME",
// and "FF_INITIALISE" for the code it dropped; "code N" else.
std::string functionCodeName(FFUInt32 code, Generation generation = Generation::Ffgl1);
// FFGL 1.5: "boolean", "event", "red", "green", "blue", "x position", "y position", "standard",
// "text"; FFGL 2 also "option", "buffer", "integer", "file", "hue", "saturation", "brightness",
// "alpha"; "type N" else.
std::string parameterTypeName(FFUInt32 type, Generation generation = Generation::Ffgl1);
// Whether the parameter's value is a string (text; file in FFGL 2) rather than a float's bits.
bool takesText(FFUInt32 type, Generation generation);

}  // namespace ffglhost
