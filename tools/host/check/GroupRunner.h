#pragma once
// Runs one group of checks in a child process of its own, so that a plug-in that crashes or
// hangs takes only that group down.
#include <functional>
#include <string>
#include <vector>

#include "check/CheckRecorder.h"

namespace ffglhost {

// Forks; the child runs `body` with a recorder on a pipe, its standard output sent to standard
// error (what the plug-in prints stays off the report), and exits. The parent collects the
// results for up to `timeLimitSeconds` and then kills the child. A child that dies by a
// signal, exits with another status or is killed adds a failed "crashed" check saying which.
// In the child a plugMain call that has not returned after `callLimitSeconds` ends the group
// with a failed "hung" check naming the call.
std::vector<CheckResult> runGroupInChild(const std::string& group,
                                         const std::function<void(CheckRecorder&)>& body,
                                         double timeLimitSeconds, double callLimitSeconds);

}  // namespace ffglhost
