#pragma once
// The report of a check run as lines: one per check, then a summary.
#include <string>
#include <vector>

#include "check/CheckResult.h"

namespace ffglhost {

struct CheckCounts {
    int ok = 0;
    int failed = 0;
    int warnings = 0;
    int notes = 0;
    int skipped = 0;
    int total() const { return ok + failed + warnings + notes + skipped; }
};

CheckCounts countResults(const std::vector<CheckResult>& results);

// "ok   description: API version 1.5", "FAIL GL contract: GL state after …: current colour was
// 1 1 1 1, is 0.5 0.25 0.75 0.125", "WARN …", "note …: what was measured", "skip …: why",
// "FAIL crashed in input textures: SIGSEGV (Segmentation fault)", "FAIL hung in cost:
// FF_PROCESSOPENGL has not returned after 10 s".
std::string resultLine(const CheckResult& result);
// The JSON name of an outcome: "ok", "fail", "warn", "note", "skip".
const char* outcomeName(Outcome outcome);
// "52 checks: 45 ok, 2 failed, 1 warning, 2 notes, 2 skipped".
std::string summaryLine(const CheckCounts& counts);
// 0 when nothing failed, 1 otherwise.
int exitStatusOf(const CheckCounts& counts);

}  // namespace ffglhost
