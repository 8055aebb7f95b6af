// exit-status <program> [arguments...]
//
// Runs the program, waits for it and prints "exit status N" with the exit code Windows gave it,
// then exits with that code. Under Wine this line is the program's own result, whatever Wine's
// teardown does after the program has ended (run-in-wine.sh reads it).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The command line after this program's own name, as the system passed it.
std::wstring commandAfterOwnName() {
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') ++line;
        if (*line == L'"') ++line;
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

}  // namespace

int main() {
    std::wstring command = commandAfterOwnName();
    if (command.empty()) {
        std::fprintf(stderr, "usage: exit-status <program> [arguments...]\n");
        return 2;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "exit-status: cannot start the program (Windows error %lu)\n", GetLastError());
        return 127;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::fflush(stdout);
    std::fprintf(stderr, "exit status %lu\n", code);
    std::fflush(stderr);
    return static_cast<int>(code);
}
