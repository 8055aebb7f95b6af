// The plug-in's messages: unchanged on standard output until a host hands over a function for
// them, then a line at a time to it, without the line feeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/Log.h"

namespace {

// Filled by receive(), which is handed over as a plain function and so has no object of its own to
// store lines in.
std::vector<std::string> received;

void receive(const char* line) {
    received.push_back(line);
}

// Each test starts with an empty list. The line function outlives a test, so it is removed
// afterwards even when the test fails; otherwise it would swallow the output of the tests that
// follow.
class Log : public ::testing::Test {
protected:
    void SetUp() override { received.clear(); }
    void TearDown() override { QV::setLogLineFunction(nullptr); }
};

TEST_F(Log, WithoutAFunctionTheTextGoesUnchangedToStandardOutput) {
    ::testing::internal::CaptureStdout();
    QV::logMessage("No param!");
    QV::logMessagef("The fuckin input viewport is %d %d %d %d\n", 0, 0, 1920, 1080);
    // The length is given because the text holds a null byte; built from the bare literal, the
    // string would end after "a".
    QV::logMessage(std::string("a\0b\n\n", 5));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "No param!The fuckin input viewport is 0 0 1920 1080\n" + std::string("a\0b\n\n", 5));
}

TEST_F(Log, TheFunctionGetsTheLinesInOrderWithoutLineFeeds) {
    QV::setLogLineFunction(receive);
    ::testing::internal::CaptureStdout();
    QV::logMessagef("The fuckin input viewport is %d %d %d %d\n", 0, 0, 64, 64);
    QV::logMessage("No param!");
    // Two line feeds in a row give an empty line, and the tail is delivered without waiting for a
    // line feed. The empty message after it adds no line, so six are expected.
    QV::logMessage("first\n\nthird\nlast without a line feed");
    QV::logMessage("");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "with a function nothing goes to standard output";
    EXPECT_EQ(received, (std::vector<std::string>{"The fuckin input viewport is 0 0 64 64", "No param!", "first", "",
                                                  "third", "last without a line feed"}));
}

TEST_F(Log, ANullFunctionSendsTheTextToStandardOutputAgain) {
    QV::setLogLineFunction(receive);
    QV::setLogLineFunction(nullptr);
    ::testing::internal::CaptureStdout();
    QV::logMessage("back\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "back\n");
    EXPECT_TRUE(received.empty());
}

}  // namespace
