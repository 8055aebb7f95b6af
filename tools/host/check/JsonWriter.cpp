/*
 * Builds the report as one string, front to back: the options first, then one object per result,
 * then the counts. The summary and the `passed` flag come from a single countResults call, so they
 * cannot disagree. Paths, names, details and text lines go through jsonString, which supplies
 * their quotes, while the outcome name is set between quotes written here.
 */
#include "check/JsonWriter.h"

#include "JsonText.h"
#include "check/CheckReport.h"

namespace ffglhost {

std::string checkReportJson(const CheckOptions& options, const std::vector<CheckResult>& results) {
    std::string out = "{\n  \"plugin\": " + jsonString(options.pluginPath) + ",\n  \"size\": [" +
                      std::to_string(options.width) + ", " + std::to_string(options.height) + "],\n  \"hosts\": [";
    // An FFGL 2 plug-in runs in the one order of FFGL 2 hosts, none of the numbered ones.
    const std::vector<int> hosts = options.generation == Generation::Ffgl2 ? std::vector<int>() : options.hosts;
    // The separator goes before each number but the first, so hosts 1 and 3 give "1, 3" and an
    // empty list gives [].
    for (size_t i = 0; i < hosts.size(); ++i) out += (i > 0 ? ", " : "") + std::to_string(hosts[i]);
    out += std::string("],\n  \"quick\": ") + (options.quick ? "true" : "false") + ",\n  \"checks\": [";
    for (size_t i = 0; i < results.size(); ++i) {
        const CheckResult& result = results[i];
        out += std::string(i > 0 ? "," : "") + "\n    {\"group\": " + jsonString(result.group) +
               ", \"name\": " + jsonString(result.name) + ", \"result\": \"" + outcomeName(result.outcome) +
               "\", \"detail\": " + jsonString(result.detail) + ", \"line\": " + jsonString(resultLine(result)) + "}";
    }
    const CheckCounts counts = countResults(results);
    // Failures alone decide `passed`: warnings, notes and skipped checks leave it true.
    out += "\n  ],\n  \"summary\": {\"checks\": " + std::to_string(counts.total()) + ", \"ok\": " +
           std::to_string(counts.ok) + ", \"failed\": " + std::to_string(counts.failed) + ", \"warnings\": " +
           std::to_string(counts.warnings) + ", \"notes\": " + std::to_string(counts.notes) + ", \"skipped\": " +
           std::to_string(counts.skipped) + ", \"line\": " + jsonString(summaryLine(counts)) + "},\n  \"passed\": " +
           (counts.failed == 0 ? "true" : "false") + "\n}\n";
    return out;
}

}  // namespace ffglhost
