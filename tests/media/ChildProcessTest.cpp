/*
 * Runs real programs through ChildProcess and checks the bytes that pass through the pipes, the
 * way a child's end is told, and what is left behind in this process. A case starts a child with
 * one piped end, writes to it or reads it to the end, and then waits, since the reason of a
 * failure is compared after the child has ended. Signals, unreaped children and the huge page
 * setting belong to the whole test process, so some cases check these as well as the child.
 */
#include "media/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "extras/CaseName.h"
#include "extras/TempFolder.h"

namespace {

using ffglmedia::ChildProcess;

// A SIGPIPE shows up here when it was raised while blocked and not yet taken; an unblocked one
// would end the test program by default.
bool sigpipePending() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

TEST(ChildProcess, writingToAChildThatStoppedReadingFailsWithoutSigpipe) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.start({"true"}, ChildProcess::Pipe::ToInput, error)) << error;
    // "true" exits without reading, so the write meets a closed pipe either at once or after
    // filling it.
    const std::vector<char> data(8 << 20, 'x');  // more than the pipe holds
    EXPECT_FALSE(child.write(data.data(), data.size()))
        << "8 MiB went into a child that reads nothing";
    EXPECT_FALSE(sigpipePending()) << "the failed write left a SIGPIPE behind";
    EXPECT_TRUE(child.wait());
    // This asks about the whole process, so a child left over from an earlier case would fail it
    // too.
    EXPECT_FALSE(mediatest::hasChildProcess()) << "the child was not reaped";
}

TEST(ChildProcess, writesPiecesInOrderPastWhatOneCallTakes) {
    // More pieces than one writev takes and more bytes than the pipe holds, so that the
    // writes stop part way through a piece; empty pieces among them.
    std::vector<std::string> texts;
    // Every seventh text is empty and the others vary in length: 100 gives "100" and three dots,
    // as 100 % 97 is 3.
    for (int i = 0; i < 3000; ++i) texts.push_back(i % 7 == 0 ? "" : std::to_string(i) + std::string(size_t(i % 97), '.'));
    texts.push_back(std::string(3000000, 'z'));
    std::vector<iovec> pieces;
    std::string expected;
    for (std::string& text : texts) {
        // Each piece points into its string, so texts must not change from here until the write is
        // done.
        pieces.push_back({&text[0], text.size()});
        expected += text;
    }
    testsupport::TempFolder folder;
    const std::string copy = folder.file("copy");
    ChildProcess child;
    std::string error;
    // The argument after the script becomes $0, which keeps the path out of the shell's parsing.
    // The sleep leaves the pipe unread at first, so that it fills and the writer has to wait.
    ASSERT_TRUE(child.start({"sh", "-c", "sleep 0.2; cat > \"$0\"", copy}, ChildProcess::Pipe::ToInput, error))
        << error;
    ASSERT_TRUE(child.write(pieces));
    ASSERT_TRUE(child.wait()) << child.failureReason();
    std::ifstream file(copy, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.size(), expected.size());
    // Compared as a bool so that a failure does not print megabytes of text.
    EXPECT_TRUE(written == expected) << "the pieces arrived out of order or changed";
}

TEST(ChildProcess, passesArgumentsUnchangedWithoutAShell) {
    // A shell would split, unquote, expand or redirect parts of this text.
    const std::string tricky = "a b; echo 'c' \"d\" $(e) `f` > g";
    bool ok = false;
    EXPECT_EQ(mediatest::runProgram({"printf", "%s", tricky}, ok), tricky);
    EXPECT_TRUE(ok);
}

struct FailureCase {
    const char* name;
    std::vector<std::string> argv;
    std::string reason;
};

class ChildProcessFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ChildProcessFailure, explainsHowTheChildEnded) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.start(GetParam().argv, ChildProcess::Pipe::FromOutput, error)) << error;
    // Reads to the end of the output first, so that the child cannot block on a full pipe while it
    // is waited for.
    child.readAll();
    EXPECT_FALSE(child.wait());
    EXPECT_EQ(child.failureReason(), GetParam().reason);
}

// The last line of standard error that is not empty takes precedence over the exit status: "second
// line" is expected, not status 2. In the signal case $$ is the shell's own process ID, so the
// shell kills itself.
INSTANTIATE_TEST_SUITE_P(
    ChildProcess, ChildProcessFailure,
    testing::Values(FailureCase{"silentExit", {"false"}, "exited with status 1"},
                    FailureCase{"lastErrorLine",
                                {"sh", "-c", "printf 'first\\nsecond line\\n\\n' >&2; exit 2"},
                                "second line"},
                    FailureCase{"signal", {"sh", "-c", "kill -9 $$"}, "killed by signal 9"}),
    testsupport::CaseName());

TEST(ChildProcess, aMissingProgramIsAnErrorNamingIt) {
    ChildProcess child;
    std::string error;
    EXPECT_FALSE(child.start({"no-such-program-here"}, ChildProcess::Pipe::FromOutput, error));
    EXPECT_EQ(error, "cannot run no-such-program-here: No such file or directory");
    EXPECT_FALSE(child.isRunning());
}

// The "THP_enabled:" line of a process's status: whether its memory may come in huge pages.
std::string hugePagesLine(const std::string& status) {
    const size_t start = status.find("THP_enabled:");
    // Without a newline after it, the line runs to the end of the text.
    return start == std::string::npos ? "" : status.substr(start, status.find('\n', start) - start);
}

TEST(ChildProcess, aChildCanStartWithoutHugePagesWhileThisProcessKeepsThem) {
    std::ifstream file("/proc/self/status");
    const std::string ownLine =
        hugePagesLine(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    ASSERT_FALSE(ownLine.empty()) << "the kernel does not say whether a process has huge pages";
    for (const bool allowed : {true, false}) {
        ChildProcess child;
        child.setHugePages(allowed);
        std::string error;
        ASSERT_TRUE(child.start({"cat", "/proc/self/status"}, ChildProcess::Pipe::FromOutput, error)) << error;
        // Allowed means unchanged, so the child is compared with this process's own line rather
        // than with a fixed 1.
        EXPECT_EQ(hugePagesLine(child.readAll()), allowed ? ownLine : "THP_enabled:\t0")
            << (allowed ? "the child lost the huge pages it may have" : "the child has huge pages");
        EXPECT_TRUE(child.wait());
    }
    EXPECT_EQ(prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0), 0) << "this process was left without huge pages";
}

TEST(ChildProcess, stopEndsAChildStillRunningAndReapsIt) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.start({"sleep", "30"}, ChildProcess::Pipe::FromOutput, error)) << error;
    // Signal 15 is SIGTERM, and it has to end the child well before its 30 seconds are over.
    child.stop();
    EXPECT_FALSE(child.isRunning());
    EXPECT_EQ(child.failureReason(), "killed by signal 15");
    EXPECT_FALSE(mediatest::hasChildProcess()) << "the stopped child was left as a zombie";
}

}  // namespace
