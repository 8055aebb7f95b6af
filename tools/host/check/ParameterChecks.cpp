// The parameters group: what a host's parameter panel reads and writes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "check/CheckGroups.h"
#include "check/PluginBench.h"
#include "ffgl/FFGL2.h"
#include "ffglhost/Ffgl2Queries.h"
#include "ffglhost/FunctionCodes.h"

namespace ffglhost {
namespace {

// More parameters than this is a count that went wrong.
constexpr FFUInt32 mostParameters = 1024;
// An absolute difference, whatever the size of the value: 0.5 may come back as 0.50005 but not as
// 0.5002. Floats from 2048 up lie further apart than this, so large option or integer values must
// come back exactly.
constexpr float readBackTolerance = 1e-4f;
// Length of the longest text that textsReadBack sets; one character more is looked at when reading
// back, to notice a text that runs on.
constexpr size_t longestText = 255;

// The types whose value is a float from 0 to 1; FFGL 2's hue, saturation, brightness and alpha
// among them.
bool isValueType(FFUInt32 type, Generation generation = Generation::Ffgl1) {
    switch (type) {
    case FF_TYPE_STANDARD: case FF_TYPE_RED: case FF_TYPE_GREEN: case FF_TYPE_BLUE:
    case FF_TYPE_XPOS: case FF_TYPE_YPOS: case FF_TYPE_BOOLEAN: case FF_TYPE_EVENT:
        return true;
    // In FFGL 1 these four are not value types, and checkParameters reports them as unknown.
    case FF_TYPE_HUE: case FF_TYPE_SATURATION: case FF_TYPE_BRIGHTNESS: case FF_TYPE_ALPHA:
        return generation == Generation::Ffgl2;
    default:
        return false;
    }
}

// %g keeps six significant digits and drops trailing zeros, so 0.5f gives "0.5" and 1.0f gives
// "1".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Why a text the plug-in answered is none a host can show; empty when it is fine.
std::string textFault(const char* text, size_t longest) {
    // Each fault starts with a verb, so that callers can put a subject before it: "the name " +
    // "is missing".
    if (text == nullptr) return "is missing";
    // Looks at no more than `longest` + 1 bytes, so a text without a terminator is not followed
    // any further. With a limit of 255, a result of 256 means too long, and 255 still passes. An
    // empty text is fine here, unlike in nameFault.
    const size_t length = strnlen(text, longest + 1);
    if (length > longest) return "runs on past " + std::to_string(longest) + " characters";
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8, would be negative
    // and pass for control characters. Tabs and line breaks do count as such.
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20) return "holds a control character";
    return "";
}

// The same for a name in a field of 16 bytes, which a name of 16 characters fills without a
// terminating zero.
constexpr size_t nameField = 16;

std::string nameFault(const char* name) {
    if (name == nullptr) return "is missing";
    // Stops at the end of the field, so a full name gives 16 without a byte beyond it being read.
    // Hence there is no fault for a name that is too long.
    const size_t length = strnlen(name, nameField);
    if (length == 0) return "is empty";
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20) return "holds a control character";
    return "";
}

// Sets each value and reads it back; the faults, one per value, empty when all came back.
std::string valuesReadBack(PluginInstance& instance, FFUInt32 parameter, const std::vector<float>& values) {
    std::string faults;
    for (float value : values) {
        // After a refusal there is nothing to compare, so the reading is left out and the next
        // value is tried.
        if (!instance.setParameter(parameter, value)) {
            faults += "setting " + number(value) + " answered FF_FAIL\n";
            continue;
        }
        const FFWord answer = instance.getParameter(parameter);
        const float read = ffFloatOf(answer);
        // The comparison is written as not "within tolerance" instead of "beyond tolerance",
        // because every comparison with NaN is false: this way a NaN read back is a fault.
        if (isFail(answer)) faults += "reading " + number(value) + " back answered FF_FAIL\n";
        else if (!(std::fabs(read - value) <= readBackTolerance)) faults += "set " + number(value) + ", read " + number(read) + "\n";
    }
    return faults;
}

// The text counterpart of valuesReadBack: one fault per text, and a refused text does not stop the
// others. The three texts cover the empty one, a short one and the longest.
std::string textsReadBack(PluginInstance& instance, FFUInt32 parameter) {
    const std::string texts[] = {"", "a text", std::string(longestText, 'x')};
    std::string faults;
    for (const std::string& text : texts) {
        // Texts of more than 10 characters are named by their length, so the message says "255
        // characters" and not a row of x.
        const std::string shown = text.size() > 10 ? std::to_string(text.size()) + " characters" : "\"" + text + "\"";
        if (!instance.setParameterText(parameter, text.c_str())) {
            faults += "setting " + shown + " answered FF_FAIL\n";
            continue;
        }
        const FFWord answer = instance.getParameter(parameter);
        const char* read = static_cast<const char*>(answer.address);
        // The order of the tests matters: the pointer is known not to be null before strnlen reads
        // it, and the lengths are known to match before compare reads text.size() bytes. A text
        // that runs on past 255 characters gives 256 and so does not match.
        if (isFail(answer) || read == nullptr) faults += "reading " + shown + " back answered no text\n";
        else if (strnlen(read, longestText + 1) != text.size() || text.compare(0, text.size(), read, text.size()) != 0)
            faults += "set " + shown + ", read another text\n";
    }
    return faults;
}

// FFGL 2's options, integers, files and buffers: the faults of the default ("" when fine), and
// the values to set and read back (none: a buffer, set element by element).
std::string ffgl2DefaultFault(PluginLibrary& library, FFUInt32 index, FFUInt32 type, FFWord value,
                              std::vector<float>& values) {
    // Just number and type are filled in for readFfgl2Details; the elements and the range used
    // below are taken from the record after that call.
    ParameterInfo parameter;
    parameter.number = index;
    parameter.type = type;
    readFfgl2Details(library, parameter);
    const float given = ffFloatOf(value);
    if (type == FF_TYPE_OPTION) {
        // The values are handed out even when the default turns out to be faulty, so
        // checkParameters can still set and read them back.
        for (const ParameterElement& element : parameter.elements) values.push_back(element.value);
        if (values.empty()) return "the option has no elements\n";
        // An exact match, without tolerance: with elements 0, 1 and 2, a default of 1.5 is a
        // fault.
        if (std::find(values.begin(), values.end(), given) == values.end())
            return "the default " + number(given) + " is none of its elements' values\n";
    } else if (type == FF_TYPE_INTEGER) {
        // The two ends of the range are what gets set and read back later. The negated test below
        // also faults a default that is NaN.
        values = {parameter.rangeMin, parameter.rangeMax};
        if (!(given >= parameter.rangeMin && given <= parameter.rangeMax))
            return "the default " + number(given) + " is outside its range " + number(parameter.rangeMin) + " to " +
                   number(parameter.rangeMax) + "\n";
    } else if (type == FF_TYPE_FILE) {
        if (!textFault(static_cast<const char*>(value.address), 1 << 16).empty()) return "the default file name is unreadable\n";
    } else if (type != FF_TYPE_BUFFER) {
        return "the type " + parameterTypeName(type, Generation::Ffgl2) + " is unknown\n";
    }
    return "";
}

}  // namespace

// Works in two passes. The first asks the module, without an instance, for each parameter's name,
// type and default; the second sets values on an instance and reads them back, guided by what the
// first kept in `described`. Last come calls with a number one past the end. Faults of one
// parameter do not keep the others from being checked.
void checkParameters(const CheckOptions& options, CheckRecorder& recorder) {
    // Runs with the profile of the first host alone. options.hosts must therefore not be empty,
    // and its first number must be one that hostProfile knows.
    PluginBench bench(options, *hostProfile(options.hosts.front()), recorder);
    if (!bench.open()) return;
    PluginLibrary& library = bench.library;

    const FFWord countAnswer = library.call(FF_GETNUMPARAMETERS, ffNumber(0));
    const FFUInt32 count = countAnswer.number;
    // Both loops below rely on this count, so a failed or excessive answer ends the group here.
    if (!recorder.expect("parameter count readable", !isFail(countAnswer) && count <= mostParameters,
                         isFail(countAnswer) ? "answered FF_FAIL" : "answered " + std::to_string(count)))
        return;

    struct Described {
        std::string label;  // "parameter 2 \"flash\" (event)"
        FFUInt32 type;
        std::vector<float> values;  // FFGL 2's options and integers: to set and read back
    };
    // FFGL 2 names are not cut to a field of 16 bytes.
    const Generation generation = bench.generation();
    const bool ffgl2 = generation == Generation::Ffgl2;
    std::vector<Described> described;
    for (FFUInt32 i = 0; i < count; ++i) {
        const char* name = static_cast<const char*>(library.call(FF_GETPARAMETERNAME, ffNumber(i)).address);
        const FFUInt32 type = library.call(FF_GETPARAMETERTYPE, ffNumber(i)).number;
        const FFWord value = library.call(FF_GETPARAMETERDEFAULT, ffNumber(i));
        std::string faults;
        const std::string badName = ffgl2 ? textFault(name, longestPluginString) : nameFault(name);
        if (!badName.empty()) faults += "the name " + badName + "\n";
        std::vector<float> values;
        // Texts and value types have their own tests further down. What remains goes to
        // ffgl2DefaultFault in FFGL 2, and is an unknown type in FFGL 1.
        if (ffgl2 && type != FF_TYPE_TEXT && !isValueType(type, generation))
            faults += ffgl2DefaultFault(library, i, type, value, values);
        else if (type != FF_TYPE_TEXT && !isValueType(type, generation))
            faults += "the type " + parameterTypeName(type) + " is unknown\n";
        if (type == FF_TYPE_TEXT && !textFault(static_cast<const char*>(value.address), 1 << 16).empty())
            faults += "the default text is unreadable\n";
        // Negated so that a default of NaN is caught as well.
        if (isValueType(type, generation) && !(ffFloatOf(value) >= 0.0f && ffFloatOf(value) <= 1.0f))
            faults += "the default " + number(ffFloatOf(value)) + " is outside 0 to 1\n";
        const size_t nameLength = ffgl2 ? longestPluginString : nameField;
        // The name is quoted only if no fault was found in it, which keeps a null pointer away
        // from strnlen and control characters out of the label. The length limit serves FFGL 1
        // names that fill their 16 bytes without a terminator.
        const std::string quotedName = badName.empty() ? " \"" + std::string(name, strnlen(name, nameLength)) + "\"" : "";
        const std::string label = "parameter " + std::to_string(i) + quotedName + " (" + parameterTypeName(type, generation) + ")";
        recorder.expect(label + ": name, type and default", faults.empty(), faults);
        // Added for faulty parameters too: the second pass uses the parameter's number as the
        // index into this list.
        described.push_back({label, type, values});
    }

    auto instance = instantiateAt(library, bench.viewport());
    if (!recorder.expect("an instance to set parameters of", instance != nullptr, "FF_INSTANTIATEGL failed")) return;
    for (FFUInt32 i = 0; i < count; ++i) {
        const Described& parameter = described[i];
        std::string faults;
        // Booleans and events are given 1 and then 0, so they end switched off; the other value
        // types get both ends and the middle. FFGL 2's options and integers use the values kept
        // from the first pass.
        if (parameter.type == FF_TYPE_TEXT || (ffgl2 && parameter.type == FF_TYPE_FILE)) faults = textsReadBack(*instance, i);
        else if (parameter.type == FF_TYPE_BOOLEAN || parameter.type == FF_TYPE_EVENT) faults = valuesReadBack(*instance, i, {1.0f, 0.0f});
        else if (isValueType(parameter.type, generation)) faults = valuesReadBack(*instance, i, {0.0f, 0.5f, 1.0f});
        else if (!parameter.values.empty()) faults = valuesReadBack(*instance, i, parameter.values);
        else if (ffgl2 && parameter.type == FF_TYPE_BUFFER) {
            // Going on to the next parameter also leaves out the display text check below.
            recorder.skip(parameter.label + ": set and read back", "a buffer is set element by element");
            continue;
        } else {
            recorder.skip(parameter.label + ": set and read back", "a type this check does not know");
            continue;
        }
        recorder.expect(parameter.label + ": set and read back", faults.empty(), faults);
        // Asked for after the values were set, so the text belongs to the last value the plug-in
        // accepted. Up to 4096 characters are allowed.
        const std::string display = textFault(instance->getParameterDisplay(i), 1 << 12);
        recorder.expect(parameter.label + ": display text readable", display.empty(), "the display text " + display);
    }

    // Valid numbers run from 0 to count - 1, so `count` is the first one out of range; for a
    // plug-in without parameters that is 0.
    std::string faults;
    if (instance->setParameter(count, 0.5f)) faults += "FF_SETPARAMETER answered success\n";
    if (!isFail(instance->getParameter(count))) faults += "FF_GETPARAMETER answered a value\n";
    for (FFUInt32 code : {FF_GETPARAMETERTYPE, FF_GETPARAMETERDEFAULT})
        if (!isFail(library.call(code, ffNumber(count)))) faults += functionCodeName(code) + " answered a value\n";
    const FFWord name = library.call(FF_GETPARAMETERNAME, ffNumber(count));
    // For the name, a null address is accepted as well as FF_FAIL.
    if (!isFail(name) && name.address != nullptr) faults += "FF_GETPARAMETERNAME answered a name\n";
    recorder.expect("an out-of-range parameter number answers FF_FAIL", faults.empty(),
                    "number " + std::to_string(count) + ": " + faults);
    // The answer is not judged here; checkLifeCycle does that.
    instance->deinstantiate();
}

}  // namespace ffglhost
