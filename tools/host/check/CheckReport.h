#pragma once
// The report of a check run as lines: one per check, then a summary.
#include <string>
#include <vector>

#include "check/CheckResult.h"

namespace ffglhost {

struct CheckCounts {
    int ok = 0;
    int failed = 0;
    int skipped = 0;
    int total() const { return ok + failed + skipped; }
};

CheckCounts countResults(const std::vector<CheckResult>& results);

// "ok   description: API version 1.5", "FAIL GL contract: GL state after …: current colour was
// 1 1 1 1, is 0.5 0.25 0.75 0.125", "skip …: why", "FAIL crashed in input textures: SIGSEGV
// (Segmentation fault)".
std::string resultLine(const CheckResult& result);
// "52 checks: 48 ok, 2 failed, 2 skipped".
std::string summaryLine(const CheckCounts& counts);
// 0 when nothing failed, 1 otherwise.
int exitStatusOf(const CheckCounts& counts);

}  // namespace ffglhost
