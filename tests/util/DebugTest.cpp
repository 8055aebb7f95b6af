/*
 * Checks the text that hexDump builds from an array and that debugPrint stays silent. In hexDump
 * the second argument counts bytes and the third counts elements per line, so the same byte count
 * yields fewer values for wider element types.
 */
#include "util/Debug.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Debug, hexDumpBreaksLinesAfterPerLineElementsWithoutAFinalLineFeed) {
    const unsigned char bytes[] = {1, 2, 3};
    // The separator comes before the line break, so a broken line ends in a comma and a space.
    EXPECT_EQ(QV::hexDump(bytes, 3, 2), "0x01, 0x02, \n0x03");
}

TEST(Debug, hexDumpWritesEachElementWidthInFullUpperCaseDigits) {
    const unsigned int words[] = {0xDEADBEEFu, 0x1u};
    const unsigned short halves[] = {0xABCDu, 0x00F0u, 0x0001u};
    const unsigned char bytes[] = {0xFF, 0x0A};
    EXPECT_EQ(QV::hexDump(words, 8, 8), "0xDEADBEEF, 0x00000001");
    EXPECT_EQ(QV::hexDump(halves, 6, 1), "0xABCD, \n0x00F0, \n0x0001");
    EXPECT_EQ(QV::hexDump(bytes, 2, 4), "0xFF, 0x0A");
}

TEST(Debug, hexDumpCountsWholeElementsOnly) {
    const unsigned int words[] = {7u, 8u};
    const unsigned short halves[] = {5u, 6u};
    // 6 / 4 leaves one whole element; the two spare bytes are dropped rather than read as part of
    // a second one.
    EXPECT_EQ(QV::hexDump(words, 6, 4), "0x00000007") << "6 bytes hold one 32-bit element";
    EXPECT_EQ(QV::hexDump(words, 3, 4), "") << "3 bytes hold no 32-bit element";
    EXPECT_EQ(QV::hexDump(halves, 3, 4), "0x0005");
}

TEST(Debug, hexDumpOfBadArgumentsIsEmptyOrOneLineInsteadOfACrash) {
    const unsigned char bytes[] = {1, 2, 3};
    EXPECT_EQ(QV::hexDump(bytes, -1, 2), "") << "negative byte count";
    EXPECT_EQ(QV::hexDump(static_cast<const unsigned char*>(nullptr), 16, 2), "");
    EXPECT_EQ(QV::hexDump(bytes, 3, 0), "0x01, 0x02, 0x03") << "perLine 0 must not divide by zero";
    EXPECT_EQ(QV::hexDump(bytes, 3, -2), "0x01, 0x02, 0x03");
}

TEST(Debug, debugPrintWritesNothing) {
    // Both streams are captured before the first call, since output to either would break the
    // rule; the calls cover formats with and without arguments.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    QV::debugPrint("shader log: %s\n", "error in line 3");
    QV::debugPrint("unimplemented!\n");
    QV::debugPrint("%d %f %s\n", 42, 1.5, "text");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "") << "the diagnostic channel printed to standard output";
    EXPECT_EQ(err, "") << "the diagnostic channel printed to standard error";
}

}  // namespace
