/*
 * Turns function codes and parameter types into the names used in reports, by searching two
 * constant tables from the top. The generation picks the column of names for a code, and decides
 * whether a type is known at all. A value without a name in that generation is given as its
 * decimal number, so a report can be written for whatever a caller passes. takesText() stands
 * apart from the tables and tells how a parameter's value is to be read.
 */
#include "ffglhost/FunctionCodes.h"

#include "ffgl/FFGL2.h"

namespace ffglhost {

namespace {

// One function code with its spelling in each generation. The two differ where FFGL 2 put
// underscores between the words, and a code that FFGL 2 added has no first spelling.
struct CodeName {
    FFUInt32 code;
    const char* ffgl1;  // null: not a code of FFGL 1.5
    // Filled in every row, also for codes FFGL 2 no longer uses, so a listed code has a name in
    // that generation.
    const char* ffgl2;
};

// The order of the rows carries no meaning as long as a code has one row. A new code needs just a
// row here, with null as its first name if FFGL 1.5 does not have it.
constexpr CodeName codeNames[] = {
    {FF_GETINFO, "FF_GETINFO", "FF_GET_INFO"},
    {FF_INITIALISE, "FF_INITIALISE", "FF_INITIALISE"},
    {FF_DEINITIALISE, "FF_DEINITIALISE", "FF_DEINITIALISE"},
    {FF_PROCESSFRAME, "FF_PROCESSFRAME", "FF_PROCESSFRAME"},
    {FF_GETNUMPARAMETERS, "FF_GETNUMPARAMETERS", "FF_GET_NUM_PARAMETERS"},
    {FF_GETPARAMETERNAME, "FF_GETPARAMETERNAME", "FF_GET_PARAMETER_NAME"},
    {FF_GETPARAMETERDEFAULT, "FF_GETPARAMETERDEFAULT", "FF_GET_PARAMETER_DEFAULT"},
    {FF_GETPARAMETERDISPLAY, "FF_GETPARAMETERDISPLAY", "FF_GET_PARAMETER_DISPLAY"},
    {FF_SETPARAMETER, "FF_SETPARAMETER", "FF_SET_PARAMETER"},
    {FF_GETPARAMETER, "FF_GETPARAMETER", "FF_GET_PARAMETER"},
    {FF_GETPLUGINCAPS, "FF_GETPLUGINCAPS", "FF_GET_PLUGIN_CAPS"},
    {FF_INSTANTIATE, "FF_INSTANTIATE", "FF_INSTANTIATE"},
    {FF_DEINSTANTIATE, "FF_DEINSTANTIATE", "FF_DEINSTANTIATE"},
    {FF_GETEXTENDEDINFO, "FF_GETEXTENDEDINFO", "FF_GET_EXTENDED_INFO"},
    {FF_PROCESSFRAMECOPY, "FF_PROCESSFRAMECOPY", "FF_PROCESSFRAMECOPY"},
    {FF_GETPARAMETERTYPE, "FF_GETPARAMETERTYPE", "FF_GET_PARAMETER_TYPE"},
    {FF_GETIPUTSTATUS, "FF_GETIPUTSTATUS", "FF_GET_INPUT_STATUS"},
    {FF_PROCESSOPENGL, "FF_PROCESSOPENGL", "FF_PROCESS_OPENGL"},
    {FF_INSTANTIATEGL, "FF_INSTANTIATEGL", "FF_INSTANTIATE_GL"},
    {FF_DEINSTANTIATEGL, "FF_DEINSTANTIATEGL", "FF_DEINSTANTIATE_GL"},
    {FF_SETTIME, "FF_SETTIME", "FF_SET_TIME"},
    {FF_CONNECT, "FF_CONNECT", "FF_CONNECT"},
    {FF_DISCONNECT, "FF_DISCONNECT", "FF_DISCONNECT"},
    {FF_RESIZE, "FF_RESIZE", "FF_RESIZE"},
    {FF_GETNUMPARAMETERELEMENTS, "FF_GETNUMPARAMETERELEMENTS", "FF_GET_NUM_PARAMETER_ELEMENTS"},
    {FF_GETPARAMETERUSAGE, "FF_GETPARAMETERUSAGE", "FF_GET_PARAMETER_USAGE"},
    {FF_GETPLUGINSHORTNAME, "FF_GETPLUGINSHORTNAME", "FF_GET_PLUGIN_SHORT_NAME"},
    {FF_INITIALISE_V2, nullptr, "FF_INITIALISE_V2"},
    {FF_GET_PARAMETER_ELEMENT_NAME, nullptr, "FF_GET_PARAMETER_ELEMENT_NAME"},
    {FF_GET_PARAMETER_ELEMENT_VALUE, nullptr, "FF_GET_PARAMETER_ELEMENT_VALUE"},
    {FF_SET_PARAMETER_ELEMENT_VALUE, nullptr, "FF_SET_PARAMETER_ELEMENT_VALUE"},
    {FF_SET_BEATINFO, nullptr, "FF_SET_BEATINFO"},
    {FF_SET_HOSTINFO, nullptr, "FF_SET_HOSTINFO"},
    {FF_SET_SAMPLERATE, nullptr, "FF_SET_SAMPLERATE"},
    {FF_GET_RANGE, nullptr, "FF_GET_RANGE"},
    {FF_GET_THUMBNAIL, nullptr, "FF_GET_THUMBNAIL"},
    {FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, nullptr, "FF_GET_NUM_FILE_PARAMETER_EXTENSIONS"},
    {FF_GET_FILE_PARAMETER_EXTENSION, nullptr, "FF_GET_FILE_PARAMETER_EXTENSION"},
    {FF_GET_PARAMETER_VISIBILITY, nullptr, "FF_GET_PARAMETER_VISIBILITY"},
    {FF_GET_PARAMETER_EVENTS, nullptr, "FF_GET_PARAMETER_EVENTS"},
    {FF_GET_NUM_ELEMENT_SEPARATORS, nullptr, "FF_GET_NUM_ELEMENT_SEPARATORS"},
    {FF_GET_SEPARATOR_ELEMENT_INDEX, nullptr, "FF_GET_SEPARATOR_ELEMENT_INDEX"},
    {FF_ENABLE_PLUGIN_CAP, nullptr, "FF_ENABLE_PLUGIN_CAP"},
    {FF_GET_PARAM_GROUP, nullptr, "FF_GET_PARAM_GROUP"},
    {FF_GET_PARAM_DISPLAY_NAME, nullptr, "FF_GET_PARAM_DISPLAY_NAME"},
};

// A parameter type has one name for both generations, so a flag is enough where CodeName needs two
// strings.
struct TypeName {
    FFUInt32 type;
    bool ffgl1;  // a type of FFGL 1.5 as well
    const char* name;
};

constexpr TypeName typeNames[] = {
    {FF_TYPE_BOOLEAN, true, "boolean"},    {FF_TYPE_EVENT, true, "event"},
    {FF_TYPE_RED, true, "red"},            {FF_TYPE_GREEN, true, "green"},
    {FF_TYPE_BLUE, true, "blue"},          {FF_TYPE_XPOS, true, "x position"},
    {FF_TYPE_YPOS, true, "y position"},    {FF_TYPE_STANDARD, true, "standard"},
    {FF_TYPE_TEXT, true, "text"},          {FF_TYPE_OPTION, false, "option"},
    {FF_TYPE_BUFFER, false, "buffer"},     {FF_TYPE_INTEGER, false, "integer"},
    {FF_TYPE_FILE, false, "file"},         {FF_TYPE_HUE, false, "hue"},
    {FF_TYPE_SATURATION, false, "saturation"}, {FF_TYPE_BRIGHTNESS, false, "brightness"},
    {FF_TYPE_ALPHA, false, "alpha"},
};

}  // namespace

// FF_PROCESSOPENGL gives "FF_PROCESSOPENGL" for FFGL 1.5 and "FF_PROCESS_OPENGL" for FFGL 2.
// FF_GET_RANGE has a name in FFGL 2 alone, so for FFGL 1.5 it comes out as "code" and its number.
std::string functionCodeName(FFUInt32 code, Generation generation) {
    for (const CodeName& entry : codeNames) {
        if (entry.code != code) continue;
        const char* name = generation == Generation::Ffgl1 ? entry.ffgl1 : entry.ffgl2;
        // Constructing a std::string from null is undefined, so a null name must not be returned;
        // the search runs on and ends at the number.
        if (name != nullptr) return name;
    }
    return "code " + std::to_string(code);
}

// An option parameter is "option" in FFGL 2, but "type" and its number in FFGL 1.5, since its row
// is marked as unknown there.
std::string parameterTypeName(FFUInt32 type, Generation generation) {
    for (const TypeName& entry : typeNames)
        if (entry.type == type && (entry.ffgl1 || generation == Generation::Ffgl2)) return entry.name;
    return "type " + std::to_string(type);
}

// Callers need this before they touch a value: a string is passed as a pointer, and float bits
// taken for a pointer would lead to a meaningless address. A file type counts as text in FFGL 2
// only.
bool takesText(FFUInt32 type, Generation generation) {
    return type == FF_TYPE_TEXT || (type == FF_TYPE_FILE && generation == Generation::Ffgl2);
}

}  // namespace ffglhost
