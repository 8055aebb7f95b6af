/*
 * Checks QV's integer bit helpers against fixed tables of inputs and results. A small struct holds
 * one row, a parameterized fixture hands that row to its TEST_P body through GetParam, and
 * INSTANTIATE_TEST_SUITE_P supplies the rows, so a further edge case takes one more row. The
 * tables reach the ends of the 32-bit range, where rounding up has no representable result and the
 * wrapped value is expected.
 */
#include "util/Bits.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct IntCase {
    int input;
    int expected;
};

struct UnsignedCase {
    unsigned int input;
    unsigned int expected;
};

// Zero has no set bit, so it is no power of two; 1023 is ten set bits in a row.
TEST(Bits, isPowerOf2AcceptsExactlyOneSetBit) {
    EXPECT_FALSE(QV::isPowerOf2(0u));
    EXPECT_TRUE(QV::isPowerOf2(1u));
    EXPECT_TRUE(QV::isPowerOf2(2u));
    EXPECT_FALSE(QV::isPowerOf2(3u));
    EXPECT_TRUE(QV::isPowerOf2(1024u));
    EXPECT_FALSE(QV::isPowerOf2(1023u));
    EXPECT_TRUE(QV::isPowerOf2(0x80000000u));
    EXPECT_FALSE(QV::isPowerOf2(0xFFFFFFFFu));
}

class NextPowerOf2 : public testing::TestWithParam<IntCase> {};

TEST_P(NextPowerOf2, roundsUpToAPowerOfTwoAndWrapsBeyondTheRange) {
    EXPECT_EQ(QV::nextPowerOf2(GetParam().input), GetParam().expected)
        << "next power of two of " << GetParam().input;
}

// Rounding (1 << 30) + 1 up gives 2^31, which reads as INT_MIN in an int. INT_MIN, taken as bits,
// is already that power and stays. -1 is 0xFFFFFFFF as bits, and its next power, 2^32, leaves 0 in
// 32 bits.
INSTANTIATE_TEST_SUITE_P(Bits, NextPowerOf2, testing::Values(
    IntCase{0, 0}, IntCase{1, 1}, IntCase{2, 2}, IntCase{3, 4}, IntCase{17, 32},
    IntCase{1000, 1024}, IntCase{1024, 1024}, IntCase{1025, 2048},
    IntCase{1 << 30, 1 << 30},
    IntCase{(1 << 30) + 1, INT_MIN},
    IntCase{INT_MAX, INT_MIN},
    IntCase{INT_MIN, INT_MIN},
    IntCase{-1, 0}, IntCase{-5, 0}));

struct RoundUpCase {
    int input;
    int nd16;
    int nd4;
};

class RoundUp : public testing::TestWithParam<RoundUpCase> {};

TEST_P(RoundUp, roundsToTheNextMultipleByTheTruncatingRemainder) {
    EXPECT_EQ(QV::nd16(GetParam().input), GetParam().nd16) << "nd16 of " << GetParam().input;
    EXPECT_EQ(QV::nd4(GetParam().input), GetParam().nd4) << "nd4 of " << GetParam().input;
}

// Inputs that are not multiples follow input + (16 - input % 16). The remainder takes the sign of
// the input, so negative ones can overshoot: -5 % 16 is -5, giving -5 + 21 = 16, while -5 % 4 is
// -1, giving -5 + 5 = 0.
INSTANTIATE_TEST_SUITE_P(Bits, RoundUp, testing::Values(
    RoundUpCase{0, 0, 0}, RoundUpCase{1, 16, 4}, RoundUpCase{15, 16, 16},
    RoundUpCase{16, 16, 16}, RoundUpCase{17, 32, 20},
    RoundUpCase{-5, 16, 0}, RoundUpCase{-16, -16, -16}, RoundUpCase{-17, 0, -12},
    RoundUpCase{INT_MAX, INT_MIN, INT_MIN}));

class Reverse32 : public testing::TestWithParam<UnsignedCase> {};

TEST_P(Reverse32, mirrorsTheBitOrder) {
    EXPECT_EQ(QV::reverse32(GetParam().input), GetParam().expected)
        << std::hex << "reverse of 0x" << GetParam().input;
    EXPECT_EQ(QV::reverse32(GetParam().expected), GetParam().input) << "reversing twice";
}

INSTANTIATE_TEST_SUITE_P(Bits, Reverse32, testing::Values(
    UnsignedCase{0u, 0u}, UnsignedCase{1u, 0x80000000u}, UnsignedCase{3u, 0xC0000000u},
    UnsignedCase{0xFFFFFFFFu, 0xFFFFFFFFu}, UnsignedCase{0x12345678u, 0x1E6A2C48u},
    UnsignedCase{0x0000FFFFu, 0xFFFF0000u}));

class Ones32 : public testing::TestWithParam<UnsignedCase> {};

TEST_P(Ones32, countsTheSetBits) {
    EXPECT_EQ(QV::ones32(GetParam().input), static_cast<int>(GetParam().expected))
        << std::hex << "set bits of 0x" << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(Bits, Ones32, testing::Values(
    UnsignedCase{0u, 0u}, UnsignedCase{1u, 1u}, UnsignedCase{0x80000000u, 1u},
    UnsignedCase{0xFFu, 8u}, UnsignedCase{0x12345678u, 13u}, UnsignedCase{0xFFFFFFFEu, 31u},
    UnsignedCase{0xFFFFFFFFu, 32u}));

struct LogCase {
    unsigned int input;
    int floor;
    int ceil;
};

class Log2 : public testing::TestWithParam<LogCase> {};

// 1000 lies between 2^9 and 2^10, hence 9 and 10; zero, which has no logarithm, must give 0 both
// ways.
TEST_P(Log2, givesTheHighestBitIndexRoundedDownAndUp) {
    EXPECT_EQ(QV::floorLog2(GetParam().input), GetParam().floor)
        << "floorLog2 of " << GetParam().input;
    EXPECT_EQ(QV::ceilLog2(GetParam().input), GetParam().ceil)
        << "ceilLog2 of " << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(Bits, Log2, testing::Values(
    LogCase{0u, 0, 0}, LogCase{1u, 0, 0}, LogCase{2u, 1, 1}, LogCase{3u, 1, 2},
    LogCase{4u, 2, 2}, LogCase{5u, 2, 3}, LogCase{1000u, 9, 10}, LogCase{1024u, 10, 10},
    LogCase{0x80000000u, 31, 31}, LogCase{0x80000001u, 31, 32},
    LogCase{0xFFFFFFFFu, 31, 32}));

}  // namespace
