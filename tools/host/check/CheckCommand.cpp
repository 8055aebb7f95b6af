// ffgl-host check: every group of checks in a child process of its own, one after the other,
// the lines of each group printed as it ends (or one JSON document at the end).
#include <cstdio>
#include <functional>

#include "Commands.h"
#include "check/CheckGroups.h"
#include "check/CheckOptions.h"
#include "check/CheckReport.h"
#include "check/GroupRunner.h"
#include "check/JsonWriter.h"

namespace ffglhost {
namespace {

struct Group {
    std::string name;
    std::function<void(CheckRecorder&)> body;
};

std::vector<Group> groupsOf(const CheckOptions& options) {
    std::vector<Group> groups = {
        {"description", [&](CheckRecorder& r) { checkDescription(options, r); }},
        {"parameters", [&](CheckRecorder& r) { checkParameters(options, r); }},
    };
    for (int host : options.hosts)
        groups.push_back({"life cycle (host " + std::to_string(host) + ")",
                          [&options, host](CheckRecorder& r) { checkLifeCycle(options, host, r); }});
    groups.push_back({"GL contract", [&](CheckRecorder& r) { checkGLContract(options, r); }});
    groups.push_back({"input textures", [&](CheckRecorder& r) { checkInputTextures(options, r); }});
    groups.push_back({"instances", [&](CheckRecorder& r) { checkInstances(options, r); }});
    groups.push_back({"cost", [&](CheckRecorder& r) { checkCost(options, r); }});
    return groups;
}

// Why the groups after these results cannot run; empty when they can.
std::string whyNoFurtherGroup(const std::vector<CheckResult>& results) {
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
    if (!options.json)
        std::printf("checking %s at %dx%d, host%s %s%s\n", options.pluginPath.c_str(), options.width, options.height,
                    options.hosts.size() > 1 ? "s" : "", hostsText(options.hosts).c_str(), options.quick ? ", quick" : "");
    std::vector<CheckResult> results;
    std::string notRun;
    for (const Group& group : groupsOf(options)) {
        const std::vector<CheckResult> groupResults =
            notRun.empty() ? runGroupInChild(group.name, group.body, options.timeLimitSeconds, options.callLimitSeconds)
                           : std::vector<CheckResult>{{group.name, "not run", Outcome::Skip, notRun}};
        if (!options.json)
            for (const CheckResult& result : groupResults) std::printf("%s\n", resultLine(result).c_str());
        std::fflush(stdout);
        results.insert(results.end(), groupResults.begin(), groupResults.end());
        if (notRun.empty()) notRun = whyNoFurtherGroup(groupResults);
    }
    const CheckCounts counts = countResults(results);
    if (options.json) std::fputs(checkReportJson(options, results).c_str(), stdout);
    else std::printf("%s\n", summaryLine(counts).c_str());
    return exitStatusOf(counts);
}

}  // namespace ffglhost
