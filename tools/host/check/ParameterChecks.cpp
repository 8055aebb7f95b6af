// The parameters group: what a host's parameter panel reads and writes.
#include <cmath>
#include <cstring>

#include "check/CheckGroups.h"
#include "check/PluginBench.h"
#include "ffglhost/FunctionCodes.h"

namespace ffglhost {
namespace {

// More parameters than this is a count that went wrong.
constexpr FFUInt32 mostParameters = 1024;
// Allows for the rounding of a plug-in that maps the value to its own range and back.
constexpr float readBackTolerance = 1e-4f;
// The length of the longest text set in the check, and one less than the number of characters
// scanned when it is read back.
constexpr size_t longestText = 255;

// The types whose answer word is read as a float from 0 to 1. FF_TYPE_TEXT is left out because its
// word is an address, so callers handle it separately.
bool isValueType(FFUInt32 type) {
    switch (type) {
    case FF_TYPE_STANDARD: case FF_TYPE_RED: case FF_TYPE_GREEN: case FF_TYPE_BLUE:
    case FF_TYPE_XPOS: case FF_TYPE_YPOS: case FF_TYPE_BOOLEAN: case FF_TYPE_EVENT:
        return true;
    default:
        return false;
    }
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Why a text the plug-in answered is none a host can show; empty when it is fine.
std::string textFault(const char* text, size_t longest) {
    if (text == nullptr) return "is missing";
    // Looking one character past the limit tells a text of exactly `longest` characters, which
    // passes, from a longer one, without scanning any further.
    const size_t length = strnlen(text, longest + 1);
    if (length > longest) return "runs on past " + std::to_string(longest) + " characters";
    // Without the cast, bytes from 0x80 up, as in UTF-8 text, would be negative where char is
    // signed and would count as control characters.
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20) return "holds a control character";
    return "";
}

// The same for a name in a field of 16 bytes, which a name of 16 characters fills without a
// terminating zero.
constexpr size_t nameField = 16;

std::string nameFault(const char* name) {
    if (name == nullptr) return "is missing";
    // The scan stops at the end of the field, so a full name of 16 characters is read without
    // looking for a zero after it.
    const size_t length = strnlen(name, nameField);
    if (length == 0) return "is empty";
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20) return "holds a control character";
    return "";
}

// Sets each value and reads it back; the faults, one per value, empty when all came back.
std::string valuesReadBack(PluginInstance& instance, FFUInt32 parameter, std::initializer_list<float> values) {
    std::string faults;
    for (float value : values) {
        if (!instance.setParameter(parameter, value)) {
            faults += "setting " + number(value) + " answered FF_FAIL\n";
            // A value that was refused is not read back, as the answer would belong to an earlier
            // value and add a second, misleading fault.
            continue;
        }
        const FFWord answer = instance.getParameter(parameter);
        const float read = ffFloatOf(answer);
        // The comparison below is negated so that a NaN read back, which compares false with
        // everything, is reported as a fault.
        if (isFail(answer)) faults += "reading " + number(value) + " back answered FF_FAIL\n";
        else if (!(std::fabs(read - value) <= readBackTolerance)) faults += "set " + number(value) + ", read " + number(read) + "\n";
    }
    return faults;
}

// The counterpart of valuesReadBack for text: the empty text, a short one and one of 255
// characters are set in turn, and each must come back with the same length and content.
std::string textsReadBack(PluginInstance& instance, FFUInt32 parameter) {
    const std::string texts[] = {"", "a text", std::string(longestText, 'x')};
    std::string faults;
    for (const std::string& text : texts) {
        // Texts over ten characters appear in the faults by their length, so the long one reads
        // "255 characters" and does not fill the report.
        const std::string shown = text.size() > 10 ? std::to_string(text.size()) + " characters" : "\"" + text + "\"";
        if (!instance.setParameterText(parameter, text.c_str())) {
            faults += "setting " + shown + " answered FF_FAIL\n";
            continue;
        }
        const FFWord answer = instance.getParameter(parameter);
        const char* read = static_cast<const char*>(answer.address);
        // The length is compared first, within 256 characters. Only when it matches are the
        // contents compared, so that comparison stays within the text the plug-in answered.
        if (isFail(answer) || read == nullptr) faults += "reading " + shown + " back answered no text\n";
        else if (strnlen(read, longestText + 1) != text.size() || text.compare(0, text.size(), read, text.size()) != 0)
            faults += "set " + shown + ", read another text\n";
    }
    return faults;
}

}  // namespace

// Works from what needs no instance to what does: the count, then each parameter's description,
// then setting and reading back on a live instance, and last a number out of range.
// `options.hosts` must not be empty and its first entry must have a profile, which the bench keeps
// by reference.
void checkParameters(const CheckOptions& options, CheckRecorder& recorder) {
    PluginBench bench(options, *hostProfile(options.hosts.front()), recorder);
    if (!bench.open()) return;
    PluginLibrary& library = bench.library;

    const FFWord countAnswer = library.call(FF_GETNUMPARAMETERS, ffNumber(0));
    const FFUInt32 count = countAnswer.number;
    // The count bounds every loop below, so an absurd one ends the group here: 1024 is still
    // accepted, 1025 is not.
    if (!recorder.expect("parameter count readable", !isFail(countAnswer) && count <= mostParameters,
                         isFail(countAnswer) ? "answered FF_FAIL" : "answered " + std::to_string(count)))
        return;

    struct Described {
        std::string label;  // "parameter 2 \"flash\" (event)"
        FFUInt32 type;
    };
    std::vector<Described> described;
    for (FFUInt32 i = 0; i < count; ++i) {
        const char* name = static_cast<const char*>(library.call(FF_GETPARAMETERNAME, ffNumber(i)).address);
        const FFUInt32 type = library.call(FF_GETPARAMETERTYPE, ffNumber(i)).number;
        // What this word means depends on the type: an address for a text, the bits of a float for
        // a value type. It is therefore interpreted only after the type is checked.
        const FFWord value = library.call(FF_GETPARAMETERDEFAULT, ffNumber(i));
        std::string faults;
        const std::string badName = nameFault(name);
        if (!badName.empty()) faults += "the name " + badName + "\n";
        if (type != FF_TYPE_TEXT && !isValueType(type)) faults += "the type " + parameterTypeName(type) + " is unknown\n";
        if (type == FF_TYPE_TEXT && !textFault(static_cast<const char*>(value.address), 1 << 16).empty())
            faults += "the default text is unreadable\n";
        // Written as a negated range test so that a NaN default is a fault too.
        if (isValueType(type) && !(ffFloatOf(value) >= 0.0f && ffFloatOf(value) <= 1.0f))
            faults += "the default " + number(ffFloatOf(value)) + " is outside 0 to 1\n";
        // The name is quoted only when nameFault found nothing wrong, which also keeps a null
        // pointer out of the string constructor. Its length is bounded by the field again, as a
        // full name has no terminator.
        const std::string quotedName = badName.empty() ? " \"" + std::string(name, strnlen(name, nameField)) + "\"" : "";
        const std::string label = "parameter " + std::to_string(i) + quotedName + " (" + parameterTypeName(type) + ")";
        recorder.expect(label + ": name, type and default", faults.empty(), faults);
        // One entry is added for each number, faulty or not, so described[i] below is parameter i.
        described.push_back({label, type});
    }

    auto instance = instantiateAt(library, bench.viewport());
    if (!recorder.expect("an instance to set parameters of", instance != nullptr, "FF_INSTANTIATEGL failed")) return;
    for (FFUInt32 i = 0; i < count; ++i) {
        const Described& parameter = described[i];
        std::string faults;
        // Switches are set on and then off, so they end at 0, while the other value types end at
        // 1. Parameters later in the list are tested with the earlier ones left that way.
        if (parameter.type == FF_TYPE_TEXT) faults = textsReadBack(*instance, i);
        else if (parameter.type == FF_TYPE_BOOLEAN || parameter.type == FF_TYPE_EVENT) faults = valuesReadBack(*instance, i, {1.0f, 0.0f});
        else if (isValueType(parameter.type)) faults = valuesReadBack(*instance, i, {0.0f, 0.5f, 1.0f});
        else {
            recorder.skip(parameter.label + ": set and read back", "a type this check does not know");
            continue;
        }
        recorder.expect(parameter.label + ": set and read back", faults.empty(), faults);
        // Asked after the values were set, so the text describes the last one accepted. Up to 4096
        // characters are allowed.
        const std::string display = textFault(instance->getParameterDisplay(i), 1 << 12);
        recorder.expect(parameter.label + ": display text readable", display.empty(), "the display text " + display);
    }

    std::string faults;
    // Numbers start at 0, so `count` is the first invalid one: with three parameters, 0 to 2 exist
    // and 3 is tried.
    if (instance->setParameter(count, 0.5f)) faults += "FF_SETPARAMETER answered success\n";
    if (!isFail(instance->getParameter(count))) faults += "FF_GETPARAMETER answered a value\n";
    for (FFUInt32 code : {FF_GETPARAMETERTYPE, FF_GETPARAMETERDEFAULT})
        if (!isFail(library.call(code, ffNumber(count)))) faults += functionCodeName(code) + " answered a value\n";
    // The name is tested apart from the other codes because a null address is accepted here as
    // well as FF_FAIL.
    const FFWord name = library.call(FF_GETPARAMETERNAME, ffNumber(count));
    if (!isFail(name) && name.address != nullptr) faults += "FF_GETPARAMETERNAME answered a name\n";
    recorder.expect("an out-of-range parameter number answers FF_FAIL", faults.empty(),
                    "number " + std::to_string(count) + ": " + faults);
    instance->deinstantiate();
}

}  // namespace ffglhost
