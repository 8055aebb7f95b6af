/*
 * Turns check results into counts, printable lines and an exit status. The functions keep no
 * state, and both the summary and the status come from the same CheckCounts.
 */
#include "check/CheckReport.h"

namespace ffglhost {

CheckCounts countResults(const std::vector<CheckResult>& results) {
    CheckCounts counts;
    for (const CheckResult& result : results) {
        if (result.outcome == Outcome::Ok) ++counts.ok;
        else if (result.outcome == Outcome::Fail) ++counts.failed;
        else ++counts.skipped;
    }
    return counts;
}

std::string resultLine(const CheckResult& result) {
    // Tested before the outcome, so a result under this name is printed as a failure whatever its
    // outcome says.
    if (result.name == crashedCheck) return "FAIL crashed in " + result.group + ": " + result.detail;
    // The tags are padded to five characters so that the group names line up.
    const char* tag = result.outcome == Outcome::Ok ? "ok   " : result.outcome == Outcome::Fail ? "FAIL " : "skip ";
    return tag + result.group + ": " + result.name + (result.detail.empty() ? "" : ": " + result.detail);
}

std::string summaryLine(const CheckCounts& counts) {
    return std::to_string(counts.total()) + (counts.total() == 1 ? " check: " : " checks: ") + std::to_string(counts.ok) + " ok, " +
           std::to_string(counts.failed) + " failed, " + std::to_string(counts.skipped) + " skipped";
}

// Skipped checks do not count against the run: 50 ok and 2 skipped still give 0.
int exitStatusOf(const CheckCounts& counts) {
    return counts.failed == 0 ? 0 : 1;
}

}  // namespace ffglhost
