/*
 * Runs shell lines through popen and hands back their text and exit status, lists the files a run
 * left behind, and gives each test a scratch folder made before it and removed after it.
 */
#include "ToolRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace hosttest {

ToolRun runTool(const std::string& arguments) {
    return runShell(std::string(FFGL_HOST_TOOL) + " " + arguments + " 2>&1");
}

ToolRun runShell(const std::string& command) {
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    // WEXITSTATUS holds a value only after a normal exit, so an end by signal yields -1, the same
    // as a pipe that never opened.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> filesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ToolFolder::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // Parameterised tests have '/' in their names, which would turn one folder into nested ones.
    std::replace(name.begin(), name.end(), '/', '-');
    folder = std::filesystem::temp_directory_path() /
             ("ffgl-host-" + name + "-" + std::to_string(::getpid()));
    // Leftovers of an earlier process with the same ID would otherwise mix with this test's files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

void ToolFolder::TearDown() { std::filesystem::remove_all(folder); }

}  // namespace hosttest
