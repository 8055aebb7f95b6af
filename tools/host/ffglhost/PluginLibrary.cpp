/*
 * Loads a plug-in module, works out which FFGL generation it speaks and carries every call to its
 * plugMain. The expected order is load, identify, then initialise and the queries, because the
 * generation found by identify selects the initialise code and how names and defaults are read.
 * All calls pass through call, which records them and marks them for the watchdog; invoke adds
 * failure reporting on top. The trace, failures and warnings outlive unload, so a reused object
 * keeps them until they are cleared.
 */
#include "ffglhost/PluginLibrary.h"

#include <cstring>

#include "ffglhost/Ffgl2Queries.h"
#include "ffglhost/FunctionCodes.h"
#include "ffglhost/ModuleLoader.h"
#include "ffglhost/PluginCallWatch.h"
#include "ffglhost/PluginLog.h"

namespace ffglhost {

PluginLibrary::~PluginLibrary() {
    unload();
}

bool PluginLibrary::load(const std::string& path) {
    // Releases any earlier module first, so its handle is not lost when the new one is stored.
    unload();
    modulePath = path;
    if (!moduleFileExists(path)) {
        lastError = "cannot load " + path + ": not found";
        return false;
    }
    // A name without a slash would be searched for among the system's libraries.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    std::string reason;
    handle = openModule(file, reason);
    if (handle == nullptr) {
        lastError = "cannot load " + path + ": not loadable: " + reason;
        return false;
    }
    plugMain = reinterpret_cast<FFPlugMain>(findExport(handle, "plugMain"));
    if (plugMain == nullptr) {
        lastError = path + " is no FFGL plug-in: it exports no plugMain";
        closeModule(handle);
        handle = nullptr;
        return false;
    }
    lastError.clear();
    return true;
}

void PluginLibrary::unload() {
    if (handle == nullptr) return;
    // Must come while the module is still mapped, and before the protocol is reset, because a
    // failure's name depends on the protocol.
    if (plugMain != nullptr) invoke(FF_DEINITIALISE, ffNumber(0));
    plugMain = nullptr;
    protocol = Generation::Ffgl1;
    closeModule(handle);
    handle = nullptr;
}

FFWord PluginLibrary::call(FFUInt32 code, FFWord input, void* instance) {
    // Recorded before the call, so a call that never returns is still the last entry in the trace.
    callTrace.push_back(code);
    pluginCalls::begin(code);
    const FFWord answer = plugMain(code, input, instance);
    pluginCalls::end();
    return answer;
}

FFWord PluginLibrary::invoke(FFUInt32 code, FFWord input, void* instance) {
    const FFWord answer = call(code, input, instance);
    if (isFail(answer)) reportFailure(code);
    return answer;
}

void PluginLibrary::reportFailure(FFUInt32 code) {
    failureLog.push_back(functionCodeName(code, protocol) + " failed");
    if (onFailure) onFailure(failureLog.back());
}

void PluginLibrary::warn(const std::string& message) {
    warningLog.push_back(message);
    if (onWarning) onWarning(message);
}

bool PluginLibrary::identify() {
    protocol = Generation::Ffgl1;
    const FFWord answer = call(FF_GETINFO, ffNumber(0));
    // No record leaves the protocol at FFGL 1 and is no error here; call was used so that the miss
    // is not logged at this point.
    if (isFail(answer) || answer.address == nullptr) return true;
    const auto* record = static_cast<const PluginInfoStruct*>(answer.address);
    const FFUInt32 major = record->APIMajorVersion;
    const std::string version = std::to_string(major) + "." + std::to_string(record->APIMinorVersion);
    if (major == 2) {
        protocol = Generation::Ffgl2;
        return true;
    }
    if (major != 1) {
        lastError = modulePath + " says it speaks FFGL API " + version +
                    ": ffgl-host runs FFGL 1.x plug-ins (API major 1) and FFGL 2 plug-ins (API major 2)";
        return false;
    }
    // An FFGL 1 plug-in is expected to refuse this, so it goes through call and the refusal is not
    // logged.
    if (answerNumber(call(FF_INITIALISE_V2, ffNumber(0))) == FF_SUCCESS) {
        lastError = modulePath + " says it speaks FFGL API " + version +
                    " but also answers FF_INITIALISE_V2, which only FFGL 2 plug-ins do: which of the two it is cannot be told";
        return false;
    }
    return true;
}

bool PluginLibrary::initialise() {
    if (protocol == Generation::Ffgl1) return answerNumber(invoke(FF_INITIALISE, ffNumber(0))) == FF_SUCCESS;
    const bool done = answerNumber(invoke(FF_INITIALISE_V2, ffNumber(0))) == FF_SUCCESS;
    // The export is optional, and its absence does not change the result, which is that of the
    // initialise call alone.
    if (auto setLogCallback = reinterpret_cast<FFGL2SetLogCallback>(findExport(handle, "SetLogCallback")))
        setLogCallback(passOnPluginLog);
    return done;
}

bool PluginLibrary::deinitialise() {
    return answerNumber(invoke(FF_DEINITIALISE, ffNumber(0))) == FF_SUCCESS;
}

const PluginInfoStruct* PluginLibrary::info() {
    const FFWord answer = invoke(FF_GETINFO, ffNumber(0));
    return isFail(answer) ? nullptr : static_cast<const PluginInfoStruct*>(answer.address);
}

const PluginExtendedInfoStruct* PluginLibrary::extendedInfo() {
    const FFWord answer = invoke(FF_GETEXTENDEDINFO, ffNumber(0));
    return isFail(answer) ? nullptr : static_cast<const PluginExtendedInfoStruct*>(answer.address);
}

FFUInt32 PluginLibrary::capability(FFUInt32 number) {
    // A refusal is logged and returned as FF_FAIL's own number, not as 0.
    return answerNumber(invoke(FF_GETPLUGINCAPS, ffNumber(number)));
}

std::vector<ParameterInfo> PluginLibrary::parameters() {
    std::vector<ParameterInfo> list;
    const FFWord count = invoke(FF_GETNUMPARAMETERS, ffNumber(0));
    // Without this check FF_FAIL would be taken as a count and the loop would run through billions
    // of numbers.
    if (isFail(count)) return list;
    for (FFUInt32 number = 0; number < answerNumber(count); ++number) {
        ParameterInfo parameter;
        parameter.number = number;
        const FFWord name = call(FF_GETPARAMETERNAME, ffNumber(number));
        // call reports nothing itself, so a null name is logged by hand; the parameter stays in
        // the list unnamed, keeping positions equal to numbers.
        if (name.address == nullptr) reportFailure(FF_GETPARAMETERNAME);
        else if (protocol == Generation::Ffgl2) parameter.name = answeredString(name);
        else parameter.name.assign(static_cast<const char*>(name.address),
                                   strnlen(static_cast<const char*>(name.address), 16));
        // Read before the default is interpreted, since the type decides whether that word is an
        // address or a float's bits.
        parameter.type = answerNumber(invoke(FF_GETPARAMETERTYPE, ffNumber(number)));
        const FFWord value = invoke(FF_GETPARAMETERDEFAULT, ffNumber(number));
        if (parameter.isText(protocol) && protocol == Generation::Ffgl2) {
            parameter.defaultText = answeredString(value);
        } else if (parameter.isText(protocol)) {
            // A refused or null default leaves the text empty instead of being followed as a
            // pointer.
            if (!isFail(value) && value.address != nullptr)
                parameter.defaultText = static_cast<const char*>(value.address);
        } else {
            parameter.defaultValue = ffFloatOf(value);
        }
        // Comes last because the further queries work from the number and type already filled in.
        if (protocol == Generation::Ffgl2) readFfgl2Details(*this, parameter);
        list.push_back(parameter);
    }
    return list;
}

}  // namespace ffglhost
