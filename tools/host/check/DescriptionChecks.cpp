// The description group: what a host reads before it makes an instance.
#include <cstdio>
#include <cstring>

#include "check/CheckGroups.h"
#include "check/PluginBench.h"
#include "ffgl/FFGL2.h"
#include "ffglhost/PluginLibrary.h"

namespace ffglhost {
namespace {

// Why a fixed-size text field is not a printable text ended within the field (by a zero or
// by the field's end, with nothing but zeros after the end); empty when it is.
std::string fieldFault(const char* field, size_t size) {
    // strnlen stops at the field's size, so a name that fills all 16 bytes without a zero is
    // accepted, and the last loop then has nothing to look at.
    const size_t length = strnlen(field, size);
    if (length == 0) return "is empty";
    // The casts keep bytes above 127 from turning negative where char is signed. A name "a\tb"
    // gives "holds the unprintable byte 9 at 1"; the caller puts "the name " or "the ID " in
    // front.
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(field[i]) < 0x20 || static_cast<unsigned char>(field[i]) > 0x7e)
            return "holds the unprintable byte " + std::to_string(static_cast<unsigned char>(field[i])) +
                   " at " + std::to_string(i);
    // "Glow", a zero and then an "x" has length 4 and is faulted for the byte at 5.
    for (size_t i = length; i < size; ++i)
        if (field[i] != '\0') return "has bytes after its end";
    return "";
}

// A text of the extended record: null, or ended within a sensible length.
bool readableText(const char* text) {
    // Reads at most 65536 bytes: a text of 65535 characters and its zero passes, one with no zero
    // in that range does not. A null text counts as left out, not as a fault.
    return text == nullptr || strnlen(text, 1 << 16) < (1 << 16);
}

std::string capabilityText(FFUInt32 value) {
    return value == FF_FAIL ? "FF_FAIL" : std::to_string(value);
}

// Hosts of FFGL 1.x load a plug-in of any 1.x, so another minor version is only reported.
void checkApiVersion(const PluginInfoStruct& info, CheckRecorder& recorder) {
    // The name stays the same in all three outcomes, so it says what is looked for; the version
    // found goes into the detail. Minor 500 prints as "1.500" and minor 5 as "1.005".
    const char* name = "API version 1.5";
    char announced[32];
    std::snprintf(announced, sizeof announced, "%u.%03u", unsigned(info.APIMajorVersion), unsigned(info.APIMinorVersion));
    if (info.APIMajorVersion != 1)
        recorder.fail(name, std::string("announces ") + announced + ", which no host of FFGL 1.x loads");
    else if (info.APIMinorVersion != 500)
        recorder.note(name, std::string("announces ") + announced + " (1.5 is major 1, minor 500); hosts of FFGL 1.x load it");
    else
        recorder.ok(name);
}

// The extended record (`code` as the generation names it) and its texts.
void checkExtendedRecord(PluginLibrary& library, const std::string& code, CheckRecorder& recorder) {
    const FFWord answer = library.call(FF_GETEXTENDEDINFO, ffNumber(0));
    const auto* extended = static_cast<const PluginExtendedInfoStruct*>(answer.address);
    // The texts are read only when this check passes, since a failed or null answer gives no
    // record to look into.
    if (recorder.expect(code + " record readable", !isFail(answer) && extended != nullptr, "answered no record"))
        recorder.expect("description and about texts ended", readableText(extended->Description) && readableText(extended->About),
                        "a text runs on for more than 64 kB");
}

// Why the input counts do not fit together or with the type (an FFGL 2 mixer mixes two); empty
// when they do.
std::string inputCountsFault(const PluginInfoStruct* info, FFUInt32 minimum, FFUInt32 maximum) {
    // Tested first, because FF_FAIL would otherwise be compared as if it were a count.
    if (minimum == FF_FAIL || maximum == FF_FAIL) return "the input counts are not answered";
    if (minimum > maximum) return "at least " + std::to_string(minimum) + " inputs but at most " + std::to_string(maximum);
    // `info` is null when the plug-in gave no info record; the counts are then compared only with
    // each other. A source has no lower limit, so a minimum of 0 is fine for it.
    if (info != nullptr && info->PluginType == FF_EFFECT && minimum < 1)
        return "an effect that wants no input (minimum " + std::to_string(minimum) + ")";
    // A minimum of 1 with a maximum of 2 is in order for an effect but a fault for a mixer.
    if (info != nullptr && info->PluginType == FF_MIXER && minimum < 2)
        return "a mixer that wants fewer than two inputs (minimum " + std::to_string(minimum) + ")";
    return "";
}

}  // namespace

// Works on a library it loads itself and makes no instance. Only a module that does not load ends
// the group; after any other failure the next question is still asked, so one run shows as many
// faults as it can.
void checkDescription(const CheckOptions& options, CheckRecorder& recorder) {
    PluginLibrary library;
    if (!recorder.expect(moduleLoadsCheck, library.load(options.pluginPath), library.error())) return;
    recorder.expect("FF_INITIALISE", library.call(FF_INITIALISE, ffNumber(0)).number == FF_SUCCESS, "answered FF_FAIL");

    const FFWord infoAnswer = library.call(FF_GETINFO, ffNumber(0));
    const auto* info = static_cast<const PluginInfoStruct*>(infoAnswer.address);
    if (recorder.expect("FF_GETINFO record readable", !isFail(infoAnswer) && info != nullptr,
                        "answered no record")) {
        // An empty answer from fieldFault() means the field is in order; the detail is then
        // unused.
        const std::string name = fieldFault(info->PluginName, sizeof info->PluginName);
        recorder.expect("name printable and ended within its 16 bytes", name.empty(), "the name " + name);
        const std::string id = fieldFault(info->PluginUniqueID, sizeof info->PluginUniqueID);
        recorder.expect("ID printable and ended within its 4 bytes", id.empty(), "the ID " + id);
        checkApiVersion(*info, recorder);
        // FF_MIXER is not accepted here, only in checkFfgl2Description().
        recorder.expect("plug-in type known", info->PluginType == FF_EFFECT || info->PluginType == FF_SOURCE,
                        "type " + std::to_string(info->PluginType) + " is neither effect (0) nor source (1)");
    }

    checkExtendedRecord(library, "FF_GETEXTENDEDINFO", recorder);

    const FFUInt32 openGL = library.call(FF_GETPLUGINCAPS, ffNumber(FF_CAP_PROCESSOPENGL)).number;
    const FFUInt32 setTime = library.call(FF_GETPLUGINCAPS, ffNumber(FF_CAP_SETTIME)).number;
    const FFUInt32 minimum = library.call(FF_GETPLUGINCAPS, ffNumber(FF_CAP_MINIMUMINPUTFRAMES)).number;
    const FFUInt32 maximum = library.call(FF_GETPLUGINCAPS, ffNumber(FF_CAP_MAXIMUMINPUTFRAMES)).number;
    recorder.expect(ffglSupportedCheck, openGL == FF_SUPPORTED,
                    "FF_CAP_PROCESSOPENGL answers " + capabilityText(openGL) + ", not 1");
    // Both "yes" and "no" are proper answers; only something else, FF_FAIL included, fails the
    // check.
    recorder.expect("FF_CAP_SETTIME answered", setTime == 0 || setTime == FF_SUPPORTED,
                    "answers " + capabilityText(setTime) + ", neither 0 nor 1");
    // Runs even without an info record, as inputCountsFault() copes with a null `info`.
    const std::string inconsistency = inputCountsFault(info, minimum, maximum);
    recorder.expect("capabilities consistent", inconsistency.empty(), inconsistency);
}

// The same for FFGL 2, in an FFGL 2 host's order: the info record (answered before
// FF_INITIALISE_V2), FF_INITIALISE_V2, the extended record and the capabilities.
void checkFfgl2Description(const CheckOptions& options, CheckRecorder& recorder) {
    PluginLibrary library;
    if (!recorder.expect(moduleLoadsCheck, library.load(options.pluginPath), library.error())) return;
    // Set before the first call to the plug-in, so that all the calls below go out under FFGL 2.
    library.setGeneration(Generation::Ffgl2);
    const FFWord infoAnswer = library.call(FF_GETINFO, ffNumber(0));
    const auto* info = static_cast<const PluginInfoStruct*>(infoAnswer.address);
    if (recorder.expect("FF_GET_INFO record readable", !isFail(infoAnswer) && info != nullptr, "answered no record")) {
        const std::string name = fieldFault(info->PluginName, sizeof info->PluginName);
        recorder.expect("name printable and ended within its 16 bytes", name.empty(), "the name " + name);
        const std::string id = fieldFault(info->PluginUniqueID, sizeof info->PluginUniqueID);
        recorder.expect("ID printable and ended within its 4 bytes", id.empty(), "the ID " + id);
        // Only the minor number is compared, with major 2 taken as given: minor 0 fails as "2.0",
        // minor 1 passes.
        recorder.expect("API version 2.1 or later", info->APIMinorVersion >= 1,
                        "announces 2." + std::to_string(info->APIMinorVersion) + ": FFGL 2 hosts take 2.1 and later");
        // Effect, source and mixer are 0, 1 and 2, so one comparison covers the three.
        recorder.expect("plug-in type known", info->PluginType <= FF_MIXER,
                        "type " + std::to_string(info->PluginType) + " is neither effect (0), source (1) nor mixer (2)");
    }
    // An FFGL 1.x host calls FF_INITIALISE first and loads the plug-in when it succeeds.
    const FFUInt32 oldInitialise = answerNumber(library.call(FF_INITIALISE, ffNumber(0)));
    // Here a refusal is the pass, the reverse of checkDescription(), where the same call must
    // succeed.
    recorder.expect("FF_INITIALISE answers FF_FAIL", oldInitialise == FF_FAIL,
                    "answered " + capabilityText(oldInitialise) + ": FFGL 1.x hosts would load the plug-in");
    recorder.expect("FF_INITIALISE_V2", answerNumber(library.call(FF_INITIALISE_V2, ffNumber(0))) == FF_SUCCESS,
                    "answered FF_FAIL");

    checkExtendedRecord(library, "FF_GET_EXTENDED_INFO", recorder);

    // Holds `library` by reference and turns each answer into a number, so the four questions
    // below read alike.
    const auto capability = [&](FFUInt32 number) { return answerNumber(library.call(FF_GETPLUGINCAPS, ffNumber(number))); };
    const FFUInt32 setTime = capability(FF_CAP_SETTIME);
    const FFUInt32 topLeft = capability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION);
    const FFUInt32 minimum = capability(FF_CAP_MINIMUMINPUTFRAMES);
    const FFUInt32 maximum = capability(FF_CAP_MAXIMUMINPUTFRAMES);
    recorder.expect("FF_CAP_SETTIME answered", setTime == 0 || setTime == FF_SUPPORTED,
                    "answers " + capabilityText(setTime) + ", neither 0 nor 1");
    recorder.expect("top-left orientation capability answered", topLeft == 0 || topLeft == FF_SUPPORTED,
                    "capability 16 answers " + capabilityText(topLeft) + ", neither 0 nor 1");
    // `minimum` and `maximum` may be FF_FAIL here; inputCountsFault() reports that itself.
    const std::string inconsistency = inputCountsFault(info, minimum, maximum);
    recorder.expect("capabilities consistent", inconsistency.empty(), inconsistency);
}

}  // namespace ffglhost
