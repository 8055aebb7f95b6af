// ffgl-host check: every group of checks in a child process of its own, one after the other,
// the lines of each group printed as it ends (or one JSON document at the end).
#include <cstdio>
#include <functional>

#include "Commands.h"
#include "check/CheckGroups.h"
#include "check/CheckOptions.h"
#include "check/CheckReport.h"
#include "check/GenerationProbe.h"
#include "check/GroupRunner.h"
#include "check/JsonWriter.h"

namespace ffglhost {
namespace {

// One entry of the run: the name its results are listed under, and the checks to call with a
// recorder.
struct Group {
    std::string name;
    std::function<void(CheckRecorder&)> body;
};

// An FFGL 2 plug-in has one host order, its own description and state table, and a group of
// the protocol's own checks.
std::vector<Group> groupsOf(const CheckOptions& options) {
    // Read here once, so the generation must have been probed before the list is built.
    const bool ffgl2 = options.generation == Generation::Ffgl2;
    // The bodies keep a reference to `options` and run after this function has returned, so the
    // caller's object must outlive the list. The description stays first because its failures can
    // rule out the groups after it.
    std::vector<Group> groups = {
        {"description",
         [&](CheckRecorder& r) { ffgl2 ? checkFfgl2Description(options, r) : checkDescription(options, r); }},
        {"parameters", [&](CheckRecorder& r) { checkParameters(options, r); }},
    };
    // FFGL 2 gets a single life cycle with host 0, whatever options.hosts holds. Otherwise there
    // is one group per host, and `host` is copied into its body because the loop variable is gone
    // by the time the body runs.
    if (ffgl2)
        groups.push_back({"life cycle (FFGL 2 host)", [&](CheckRecorder& r) { checkLifeCycle(options, 0, r); }});
    else
        for (int host : options.hosts)
            groups.push_back({"life cycle (host " + std::to_string(host) + ")",
                              [&options, host](CheckRecorder& r) { checkLifeCycle(options, host, r); }});
    groups.push_back({"GL contract", [&](CheckRecorder& r) { checkGLContract(options, r); }});
    groups.push_back({"input textures", [&](CheckRecorder& r) { checkInputTextures(options, r); }});
    groups.push_back({"instances", [&](CheckRecorder& r) { checkInstances(options, r); }});
    groups.push_back({"cost", [&](CheckRecorder& r) { checkCost(options, r); }});
    if (ffgl2) groups.push_back({"FFGL 2 protocol", [&](CheckRecorder& r) { checkFfgl2Protocol(options, r); }});
    return groups;
}

// Why the groups after these results cannot run; empty when they can.
std::string whyNoFurtherGroup(const std::vector<CheckResult>& results) {
    // Just two failed checks stop the run; after any other failure the remaining groups still go
    // ahead, as they may find something of their own.
    for (const CheckResult& result : results) {
        if (result.outcome != Outcome::Fail) continue;
        if (result.name == moduleLoadsCheck) return "the module does not load";
        if (result.name == ffglSupportedCheck) return "the plug-in does not process OpenGL frames";
    }
    return "";
}

std::string hostsText(const std::vector<int>& hosts) {
    std::string text;
    for (int host : hosts) text += (text.empty() ? "" : ", ") + std::to_string(host);
    return text;
}

}  // namespace

int runCheck(int argc, char** argv) {
    CheckOptions options;
    std::string error;
    if (!parseCheckOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "ffgl-host: %s (see ffgl-host check --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(checkUsageText, stdout);
        return 0;
    }
    // Comes before the heading and the list of groups, since both depend on the generation.
    const GenerationProbe probe = probeGeneration(options);
    options.generation = probe.generation;
    if (!options.json && options.generation == Generation::Ffgl2)
        std::printf("checking %s at %dx%d, an FFGL 2 host%s\n", options.pluginPath.c_str(), options.width,
                    options.height, options.quick ? ", quick" : "");
    else if (!options.json)
        std::printf("checking %s at %dx%d, host%s %s%s\n", options.pluginPath.c_str(), options.width, options.height,
                    options.hosts.size() > 1 ? "s" : "", hostsText(options.hosts).c_str(), options.quick ? ", quick" : "");
    std::vector<CheckResult> results;
    std::string notRun;
    // A fault of the probe is entered as a failed check, so it counts in the summary and the exit
    // status like the others. Setting notRun then makes every group below a skip, the description
    // included.
    if (!probe.fault.empty()) {
        results.push_back({"description", generationCheck, Outcome::Fail, probe.fault});
        if (!options.json) std::printf("%s\n", resultLine(results.back()).c_str());
        notRun = "no host can tell which protocol the plug-in speaks";
    }
    for (const Group& group : groupsOf(options)) {
        // Once there is a reason not to run, a group gets a single skip line in place of a child
        // process, so the report still names every group.
        const std::vector<CheckResult> groupResults =
            notRun.empty() ? runGroupInChild(group.name, group.body, options.timeLimitSeconds, options.callLimitSeconds)
                           : std::vector<CheckResult>{{group.name, "not run", Outcome::Skip, notRun}};
        if (!options.json)
            for (const CheckResult& result : groupResults) std::printf("%s\n", resultLine(result).c_str());
        // Shows a group's lines before the next one starts, which may take minutes, even when
        // standard output is a buffered pipe.
        std::fflush(stdout);
        results.insert(results.end(), groupResults.begin(), groupResults.end());
        // The first reason is kept. Without the test, the results of a skipped group, which hold
        // no failure, would empty notRun and the group after it would run.
        if (notRun.empty()) notRun = whyNoFurtherGroup(groupResults);
    }
    const CheckCounts counts = countResults(results);
    // With --json the document is all that goes to standard output, which is why the prints above
    // are held back.
    if (options.json) std::fputs(checkReportJson(options, results).c_str(), stdout);
    else std::printf("%s\n", summaryLine(counts).c_str());
    // Taken from the same counts in both forms of output, so --json does not change the status.
    return exitStatusOf(counts);
}

}  // namespace ffglhost
