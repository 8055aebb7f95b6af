/*
 * Words check results for the reader: a tally by outcome, one line for each result, a summary and
 * the exit status. The summary and the status work from the counts that countResults() returns,
 * while resultLine() and outcomeName() look their words up by the value of Outcome.
 */
#include "check/CheckReport.h"

namespace ffglhost {

CheckCounts countResults(const std::vector<CheckResult>& results) {
    CheckCounts counts;
    for (const CheckResult& result : results) {
        switch (result.outcome) {
        case Outcome::Ok: ++counts.ok; break;
        case Outcome::Fail: ++counts.failed; break;
        case Outcome::Warn: ++counts.warnings; break;
        case Outcome::Note: ++counts.notes; break;
        case Outcome::Skip: ++counts.skipped; break;
        }
    }
    return counts;
}

const char* outcomeName(Outcome outcome) {
    // Must keep the order of the enum, as must the tags in resultLine().
    static const char* const names[] = {"ok", "fail", "warn", "note", "skip"};
    return names[static_cast<int>(outcome)];
}

std::string resultLine(const CheckResult& result) {
    // These two names stand for a whole group that ended early, so the event comes first and the
    // group after it, as FAIL whatever outcome is stored.
    if (result.name == crashedCheck || result.name == hungCheck)
        return "FAIL " + result.name + " in " + result.group + ": " + result.detail;
    // Padded to five characters, so that the group names line up.
    static const char* const tags[] = {"ok   ", "FAIL ", "WARN ", "note ", "skip "};
    return tags[static_cast<int>(result.outcome)] + result.group + ": " + result.name +
           (result.detail.empty() ? "" : ": " + result.detail);
}

namespace {

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string summaryLine(const CheckCounts& counts) {
    return counted(counts.total(), "check", "checks") + ": " + std::to_string(counts.ok) + " ok, " +
           std::to_string(counts.failed) + " failed, " + counted(counts.warnings, "warning", "warnings") + ", " +
           counted(counts.notes, "note", "notes") + ", " + std::to_string(counts.skipped) + " skipped";
}

int exitStatusOf(const CheckCounts& counts) {
    // Warnings, notes and skipped checks leave the status at 0.
    return counts.failed == 0 ? 0 : 1;
}

}  // namespace ffglhost
