#pragma once
// One check's outcome, as a group reports it and the report prints it.
#include <string>

namespace ffglhost {

enum class Outcome { Ok, Fail, Skip };

struct CheckResult {
    std::string group;   // "GL contract"
    std::string name;    // "GL state after FF_PROCESSOPENGL, host state, HostFBO 0"
    Outcome outcome = Outcome::Ok;
    std::string detail;  // what went wrong, why it was skipped, or what was measured; one line
};

// The name of the check that stands for a group whose child process died or hung.
constexpr const char* crashedCheck = "crashed";

}  // namespace ffglhost
