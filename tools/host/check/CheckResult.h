#pragma once
// One check's outcome, as a group reports it and the report prints it.
#include <string>

namespace ffglhost {

// Fail: a fault that breaks hosts. Warn: what some hosts mind (a plug-in that puts GL's
// defaults back instead of the host's own state). Note: what was measured or answered, with
// no verdict. Skip: not run, with why.
enum class Outcome { Ok, Fail, Warn, Note, Skip };

struct CheckResult {
    std::string group;   // "GL contract"
    std::string name;    // "GL state after FF_PROCESSOPENGL, host state, HostFBO 0"
    Outcome outcome = Outcome::Ok;
    std::string detail;  // what went wrong, why it was skipped, or what was measured; one line
};

// The name of the check that stands for a group whose child process died or ran past the
// group's time limit.
constexpr const char* crashedCheck = "crashed";
// The name of the check that stands for a group ended by a plugMain call that did not return.
constexpr const char* hungCheck = "hung";

}  // namespace ffglhost
