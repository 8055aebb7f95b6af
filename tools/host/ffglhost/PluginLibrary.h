#pragma once
// One loaded FFGL plug-in module: dlopen(RTLD_NOW | RTLD_LOCAL) or LoadLibrary, its plugMain, and the
// plug-in-wide calls a host makes. Every call is traced; every FF_FAIL answer to a call the
// host expects to succeed is reported with the name of the code that failed.
#include <functional>
#include <string>
#include <vector>

#include "ffgl/FFGL.h"
#include "ffglhost/FunctionCodes.h"
#include "ffglhost/PluginDescription.h"

namespace ffglhost {

class PluginLibrary {
public:
    PluginLibrary() = default;
    // Unloads the module.
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads the module (a path without a slash in the current folder) and resolves plugMain;
    // false with error() set otherwise: "cannot load <path>: not found", "...: not loadable:
    // <the loader's reason>", "<path> is no FFGL plug-in: it exports no plugMain".
    bool load(const std::string& path);
    // FF_DEINITIALISE, then unloads the module.
    void unload();
    bool isLoaded() const { return plugMain != nullptr; }
    const std::string& error() const { return lastError; }
    const std::string& path() const { return modulePath; }

    // plugMain as it is: the answer is neither checked nor reported.
    FFWord call(FFUInt32 code, FFWord input, void* instance = nullptr);
    // The same, reporting an FF_FAIL answer as a failure of `code`.
    FFWord invoke(FFUInt32 code, FFWord input, void* instance = nullptr);

    // What the info record's API major says: 1 FFGL 1.5 (also when there is no record, which
    // the opening then reports), 2 FFGL 2. False with error() set for any other major and for
    // a 1.x plug-in that answers FF_INITIALISE_V2 as well.
    bool identify();
    Generation generation() const { return protocol; }
    void setGeneration(Generation generation) { protocol = generation; }

    // FF_INITIALISE; for FFGL 2 FF_INITIALISE_V2, then SetLogCallback where it is exported, with
    // the plug-in's log lines passed on to standard error.
    bool initialise();
    bool deinitialise();
    // The records the plug-in answers, or null.
    const PluginInfoStruct* info();
    const PluginExtendedInfoStruct* extendedInfo();
    FFUInt32 capability(FFUInt32 number);
    // Count, then name, type and default of every parameter (FF_GETNUMPARAMETERS,
    // FF_GETPARAMETERNAME, FF_GETPARAMETERTYPE, FF_GETPARAMETERDEFAULT); for FFGL 2 whole names
    // and the further queries of readFfgl2Details.
    std::vector<ParameterInfo> parameters();

    // Failures reported so far, e.g. "FF_INSTANTIATEGL failed", oldest first.
    const std::vector<std::string>& failures() const { return failureLog; }
    void clearFailures() { failureLog.clear(); }
    // Called with every failure as it is reported (the command line prints them).
    std::function<void(const std::string&)> onFailure;
    // Answers worth telling the user about that are no failure of the run, each said once by
    // the caller (e.g. an FF_SETTIME refused by a plug-in that announces host time).
    void warn(const std::string& message);
    const std::vector<std::string>& warnings() const { return warningLog; }
    std::function<void(const std::string&)> onWarning;
    // Every function code called, in order.
    const std::vector<FFUInt32>& trace() const { return callTrace; }
    void clearTrace() { callTrace.clear(); }

private:
    void reportFailure(FFUInt32 code);

    void* handle = nullptr;
    Generation protocol = Generation::Ffgl1;
    FFPlugMain plugMain = nullptr;
    std::string modulePath;
    std::string lastError;
    std::vector<std::string> failureLog;
    std::vector<std::string> warningLog;
    std::vector<FFUInt32> callTrace;
};

// An answer word whose 32-bit number is FF_FAIL, whatever its upper half holds.
inline bool isFail(FFWord word) {
    return answerNumber(word) == FF_FAIL;
}

}  // namespace ffglhost
