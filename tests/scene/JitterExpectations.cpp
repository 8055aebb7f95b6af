#include "JitterExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scenetest {

namespace {

// The measurement is good to a thousandth in scale, a hundredth of a degree and a fraction of a
// pixel; the jitter's push is random, so only its limit and direction are known.
constexpr double kScaleTolerance = 0.005;
constexpr double kDegreeTolerance = 0.1;
constexpr double kPushTolerance = 2.0;
// Two measurements of one placement differ by less than this.
constexpr double kSameScale = 0.003;
constexpr double kSameDegrees = 0.05;
constexpr double kSamePush = 0.5;

}  // namespace

void expectStill(const CrossMeasurement& m, const std::string& when) {
    ASSERT_TRUE(m.found) << when << ": " << m.problem;
    EXPECT_NEAR(m.placement.scale, 1.0, kSameScale) << when << " is scaled";
    EXPECT_NEAR(m.placement.degrees, 0.0, kSameDegrees) << when << " is turned";
    EXPECT_NEAR(m.placement.push, 0.0, kSamePush) << when << " is pushed";
}

void expectJitter(const CrossMeasurement& m, double d, const std::string& when) {
    ASSERT_TRUE(m.found) << when << ": " << m.problem;
    EXPECT_NEAR(m.placement.scale, 1.0 + 0.3 * d, kScaleTolerance) << when;
    EXPECT_NEAR(std::abs(m.placement.degrees), 10.0 * d, kDegreeTolerance) << when;
    EXPECT_NEAR(m.verticalDegrees, m.horizontalDegrees, kDegreeTolerance) << when << " is not a rotation";
    EXPECT_LE(std::abs(m.placement.push), 192.0 * d + kPushTolerance) << when << " is pushed too far";
    if (std::abs(m.placement.push) > kPushTolerance) {
        EXPECT_GT(m.placement.push * m.placement.degrees, 0.0) << when << " is pushed against its turn";
    }
}

void expectSameJitter(const CrossMeasurement& m, const CrossMeasurement& before, const std::string& when) {
    EXPECT_NEAR(m.placement.scale, before.placement.scale, kSameScale) << when << " has a new jitter";
    EXPECT_NEAR(m.placement.degrees, before.placement.degrees, kSameDegrees) << when << " has a new jitter";
    EXPECT_NEAR(m.placement.push, before.placement.push, kSamePush) << when << " has a new jitter";
}

void expectFlipped(const CrossMeasurement& m, const CrossMeasurement& before, const std::string& when) {
    EXPECT_LT(m.placement.degrees * before.placement.degrees, 0.0) << when << " turns the same way as the jitter before";
}

}  // namespace scenetest
