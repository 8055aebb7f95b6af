#pragma once
// ffgl-host run as a program, as a user runs it, in a scratch folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hosttest {

struct ToolRun {
    int status;          // the exit status, -1 when it did not exit
    std::string output;  // standard output and standard error
};

// Runs `arguments` (a shell-quoted line) after the tool's path.
ToolRun runTool(const std::string& arguments);
// Runs a shell line as it is; the output is what it writes to standard output.
ToolRun runShell(const std::string& command);

// Files in `folder` whose names start with `prefix`, sorted.
std::vector<std::string> filesStartingWith(const std::filesystem::path& folder, const std::string& prefix);

// A scratch folder, removed after the test.
class ToolFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string file(const std::string& name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

}  // namespace hosttest
