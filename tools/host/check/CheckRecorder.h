#pragma once
// How a group in its child process hands its results to the parent: each result written to a
// pipe as soon as it is known, one line each, so that those before a crash are kept.
#include <string>
#include <vector>

#include "check/CheckResult.h"

namespace ffglhost {

class CheckRecorder {
public:
    // Writes to the file descriptor `fd` (not owned) under the group's name.
    CheckRecorder(int fd, std::string group) : fd(fd), group(std::move(group)) {}

    void ok(const std::string& name, const std::string& detail = "");
    void fail(const std::string& name, const std::string& detail);
    void warn(const std::string& name, const std::string& detail);
    void note(const std::string& name, const std::string& detail);
    void skip(const std::string& name, const std::string& why);
    // ok when `passed`, else fail with `detail`; answers `passed`.
    bool expect(const std::string& name, bool passed, const std::string& detail);
    // Whether any check of this recorder failed.
    bool failed() const { return anyFailure; }

    void write(Outcome outcome, const std::string& name, const std::string& detail);

private:
    int fd;
    std::string group;
    bool anyFailure = false;
};

// The results in what the pipe carried; an unfinished last line is dropped.
std::vector<CheckResult> parseRecordedResults(const std::string& carried);

}  // namespace ffglhost
