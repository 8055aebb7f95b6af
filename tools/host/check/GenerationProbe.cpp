/*
 * Loads the plug-in in a child process and brings its generation back as the detail text "1" or
 * "2" of a passed check, or the reason for a refusal as that of a failed one.
 */
#include "check/GenerationProbe.h"

#include "check/GroupRunner.h"
#include "ffglhost/PluginLibrary.h"

namespace ffglhost {

namespace {

constexpr const char* generationResult = "generation";

}  // namespace

GenerationProbe probeGeneration(const CheckOptions& options) {
    const auto body = [&options](CheckRecorder& recorder) {
        PluginLibrary library;
        if (!library.load(options.pluginPath)) return;
        if (library.identify()) recorder.ok(generationResult, library.generation() == Generation::Ffgl2 ? "2" : "1");
        else recorder.fail(generationResult, library.error());
    };
    GenerationProbe probe;
    for (const CheckResult& result : runGroupInChild(generationResult, body, options.timeLimitSeconds, options.callLimitSeconds)) {
        // A crash or time-out is recorded under another name, so the probe then keeps its
        // defaults.
        if (result.name != generationResult) continue;
        if (result.outcome == Outcome::Fail) probe.fault = result.detail;
        else if (result.detail == "2") probe.generation = Generation::Ffgl2;
    }
    return probe;
}

}  // namespace ffglhost
