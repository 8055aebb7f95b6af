#pragma once
// The report of a check run as one JSON document, for CI:
// {"plugin": "...", "size": [w, h], "hosts": [1, 2, 3], "quick": false,
//  "checks": [{"group": "...", "name": "...", "result": "ok"|"fail"|"skip", "detail": "...",
//              "line": "the text line"}, ...],
//  "summary": {"checks": n, "ok": n, "failed": n, "skipped": n, "line": "the summary line"},
//  "passed": true|false}
#include <string>
#include <vector>

#include "check/CheckOptions.h"
#include "check/CheckResult.h"

namespace ffglhost {

std::string checkReportJson(const CheckOptions& options, const std::vector<CheckResult>& results);

}  // namespace ffglhost
