#pragma once
// Names of the FFGL function codes and parameter types, as a host reports them.
#include <string>

#include "ffgl/FFGL.h"

namespace ffglhost {

// "FF_GETINFO" … "FF_SETTIME", "FF_CONNECT", "FF_DISCONNECT", "FF_RESIZE",
// "FF_GETNUMPARAMETERELEMENTS", "FF_GETPARAMETERUSAGE", "FF_GETPLUGINSHORTNAME"; "code N" else.
std::string functionCodeName(FFUInt32 code);
// "boolean", "event", "red", "green", "blue", "x position", "y position", "standard", "text";
// "type N" else.
std::string parameterTypeName(FFUInt32 type);

}  // namespace ffglhost
