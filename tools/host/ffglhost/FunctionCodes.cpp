/*
 * Turns numeric codes into text for reports, using plain switches without any state. A number that
 * has no case still gives a usable text that contains it, so callers need not check a code before
 * naming it.
 */
#include "ffglhost/FunctionCodes.h"

namespace ffglhost {

// The texts repeat the constants' own spelling, so a report can be searched for in the FFGL
// header. A new code needs a case here, or reports show only its number.
std::string functionCodeName(FFUInt32 code) {
    switch (code) {
    case FF_GETINFO: return "FF_GETINFO";
    case FF_INITIALISE: return "FF_INITIALISE";
    case FF_DEINITIALISE: return "FF_DEINITIALISE";
    case FF_PROCESSFRAME: return "FF_PROCESSFRAME";
    case FF_GETNUMPARAMETERS: return "FF_GETNUMPARAMETERS";
    case FF_GETPARAMETERNAME: return "FF_GETPARAMETERNAME";
    case FF_GETPARAMETERDEFAULT: return "FF_GETPARAMETERDEFAULT";
    case FF_GETPARAMETERDISPLAY: return "FF_GETPARAMETERDISPLAY";
    case FF_SETPARAMETER: return "FF_SETPARAMETER";
    case FF_GETPARAMETER: return "FF_GETPARAMETER";
    case FF_GETPLUGINCAPS: return "FF_GETPLUGINCAPS";
    case FF_INSTANTIATE: return "FF_INSTANTIATE";
    case FF_DEINSTANTIATE: return "FF_DEINSTANTIATE";
    case FF_GETEXTENDEDINFO: return "FF_GETEXTENDEDINFO";
    case FF_PROCESSFRAMECOPY: return "FF_PROCESSFRAMECOPY";
    case FF_GETPARAMETERTYPE: return "FF_GETPARAMETERTYPE";
    case FF_GETIPUTSTATUS: return "FF_GETIPUTSTATUS";
    case FF_PROCESSOPENGL: return "FF_PROCESSOPENGL";
    case FF_INSTANTIATEGL: return "FF_INSTANTIATEGL";
    case FF_DEINSTANTIATEGL: return "FF_DEINSTANTIATEGL";
    case FF_SETTIME: return "FF_SETTIME";
    case FF_CONNECT: return "FF_CONNECT";
    case FF_DISCONNECT: return "FF_DISCONNECT";
    case FF_RESIZE: return "FF_RESIZE";
    case FF_GETNUMPARAMETERELEMENTS: return "FF_GETNUMPARAMETERELEMENTS";
    case FF_GETPARAMETERUSAGE: return "FF_GETPARAMETERUSAGE";
    case FF_GETPLUGINSHORTNAME: return "FF_GETPLUGINSHORTNAME";
    default: return "code " + std::to_string(code);
    }
}

// The parameter checks put this text in brackets in their labels. Their isValueType keeps a list
// of its own: a type added only here gets a name but is still reported there as unknown.
std::string parameterTypeName(FFUInt32 type) {
    switch (type) {
    case FF_TYPE_BOOLEAN: return "boolean";
    case FF_TYPE_EVENT: return "event";
    case FF_TYPE_RED: return "red";
    case FF_TYPE_GREEN: return "green";
    case FF_TYPE_BLUE: return "blue";
    case FF_TYPE_XPOS: return "x position";
    case FF_TYPE_YPOS: return "y position";
    case FF_TYPE_STANDARD: return "standard";
    case FF_TYPE_TEXT: return "text";
    // A type 42 without a case, for example, becomes "type 42".
    default: return "type " + std::to_string(type);
    }
}

}  // namespace ffglhost
