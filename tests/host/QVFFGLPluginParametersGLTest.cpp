// The parameter bridge as a host sees it: values in and out, display texts, the two boolean
// rules, texts by address, and the numbers that have no parameter.
#include <cstring>

#include "HostFixture.h"

namespace hosttest {
namespace {

// InstanceFixture supplies the instance and the tests drive it through its host-side calls. The
// module's side is seen through the journal, which changes() and writes() read afresh on each
// call. Both counts run on through a test, so an expectation covers everything sent so far.
class ParameterTest : public InstanceFixture {
protected:
    // A null display text becomes "(null)", because building a std::string from a null pointer is
    // undefined. A missing text then shows up as an ordinary mismatch.
    std::string display(FFUInt32 number) {
        const char* text = instance->getParameterDisplay(number);
        return text != nullptr ? text : "(null)";
    }
    float value(FFUInt32 number) { return ffFloatOf(instance->getParameter(number)); }
    int changes() { return journalCount(journal(*instance), "changed"); }
    int writes() { return journalCount(journal(*instance), "written"); }
};

// A value sent to a fresh instance, and what the host reads back.
struct ValueRow {
    const char* name;
    FFUInt32 number;
    float sent;
    // Differs from `sent` for booleans: -1 and 0.25 both read back as 1.
    float readBack;
    const char* display;
};

std::ostream& operator<<(std::ostream& out, const ValueRow& row) {
    return out << row.name;
}

class ParameterValue : public ParameterTest, public ::testing::WithParamInterface<ValueRow> {};

TEST_P(ParameterValue, TravelsBothWaysAndReachesTheModule) {
    const ValueRow& row = GetParam();
    ASSERT_TRUE(instance->setParameter(row.number, row.sent));
    EXPECT_FLOAT_EQ(value(row.number), row.readBack);
    EXPECT_EQ(display(row.number), row.display);
    EXPECT_EQ(changes(), 1) << "a host change after InitGL reaches onParameterChanged once";
}

// The float rows follow -10 + 20 * sent: 0.25 gives -5, and 1.5 gives 20, past the top. The row
// names contain spaces, which gtest forbids in test names, so the tests keep their default index
// names and the row name appears through operator<<.
INSTANTIATE_TEST_SUITE_P(
    Values, ParameterValue,
    ::testing::Values(
        ValueRow{"float maps 0..1 onto -10..10", TINT, 0.25f, 0.25f, "-5.00"},
        ValueRow{"float at the top of its range", TINT, 1.0f, 1.0f, "10.00"},
        ValueRow{"float beyond the range is not clamped", TINT, 1.5f, 1.5f, "20.00"},
        ValueRow{"boolean takes a negative value as true", FLIP, -1.0f, 1.0f, "1"},
        ValueRow{"boolean takes a small positive value as true", FLIP, 0.25f, 1.0f, "1"}));

TEST_F(ParameterTest, DefaultsReadBackAsAnnounced) {
    // The announced default is normalised: -10 + 20 * 0.75 is the 5.00 displayed below.
    EXPECT_FLOAT_EQ(value(TINT), 0.75f);
    EXPECT_EQ(display(TINT), "5.00") << "a float displays its own value, not the normalised one";
    EXPECT_FLOAT_EQ(value(FLIP), 0.0f);
    EXPECT_EQ(display(FLIP), "0");
    EXPECT_FLOAT_EQ(value(FLASH), 0.0f);
    EXPECT_EQ(display(FLASH), "0");
    EXPECT_STREQ(static_cast<const char*>(instance->getParameter(LABEL).address), "tint test");
    EXPECT_EQ(display(LABEL), "tint test");
}

TEST_F(ParameterTest, EventIsPassedOnOnlyWhenItsStateChanges) {
    // Taken as a baseline, so that the later check counts just the writes this test causes.
    const int written = writes();
    ASSERT_TRUE(instance->setParameter(FLASH, 1.0f));
    EXPECT_EQ(display(FLASH), "1");
    EXPECT_EQ(changes(), 1) << "the press";
    ASSERT_TRUE(instance->setParameter(FLASH, 1.0f));
    EXPECT_EQ(changes(), 1) << "a second press of a pressed event was passed on";
    EXPECT_EQ(writes(), written + 1) << "a second press of a pressed event was written";
    ASSERT_TRUE(instance->setParameter(FLASH, 0.0f));
    EXPECT_EQ(display(FLASH), "0");
    EXPECT_EQ(changes(), 2) << "the release";
    ASSERT_TRUE(instance->setParameter(FLASH, 1.0f));
    ASSERT_TRUE(instance->setParameter(FLASH, -1.0f));
    EXPECT_FLOAT_EQ(value(FLASH), 0.0f) << "a negative value releases an event";
    // Three calls since the count of 2 add two changes: the press, and a single release for -1 and
    // 0 together. Unlike FLIP, which takes -1 as true, an event takes it as released.
    ASSERT_TRUE(instance->setParameter(FLASH, 0.0f));
    EXPECT_EQ(changes(), 4) << "the release after a negative value was not passed on";
    EXPECT_EQ(journalField(journal(*instance), "last"), "flash=0");
}

TEST_F(ParameterTest, TextTravelsByAddressAndIsCut) {
    ASSERT_TRUE(instance->setParameterText(LABEL, "glass"));
    EXPECT_STREQ(static_cast<const char*>(instance->getParameter(LABEL).address), "glass");
    EXPECT_EQ(display(LABEL), "glass");
    EXPECT_EQ(journalField(journal(*instance), "last"), "label=glass");
    const std::string longText(300, 'x');
    ASSERT_TRUE(instance->setParameterText(LABEL, longText.c_str()));
    EXPECT_EQ(display(LABEL), std::string(255, 'x')) << "a text is cut to 255 characters";
}

TEST_F(ParameterTest, TextWithoutAnAddressIsRefusedAndChangesNothing) {
    ASSERT_TRUE(instance->setParameterText(LABEL, "kept"));
    // Setting "kept" may itself count as a change, so the refusal is measured from here.
    const int changed = changes();
    EXPECT_FALSE(instance->setParameterText(LABEL, nullptr));
    EXPECT_EQ(display(LABEL), "kept");
    EXPECT_EQ(changes(), changed);
}

TEST_F(ParameterTest, NumbersWithoutAHostParameterAreRefused) {
    EXPECT_FALSE(instance->setParameter(JOURNAL, 1.0f)) << "an int cannot be set by the host";
    EXPECT_TRUE(ffglhost::isFail(instance->getParameter(JOURNAL)));
    EXPECT_FALSE(instance->setParameter(5, 1.0f));
    EXPECT_TRUE(ffglhost::isFail(instance->getParameter(5)));
    // The largest 32-bit number would turn into -1 in a signed index and slip under an upper bound
    // check.
    EXPECT_TRUE(ffglhost::isFail(instance->getParameter(0xFFFFFFFF)));
    // The capture encloses the display call alone, and reading it ends it. The comparison is
    // exact, so even a trailing newline would fail. The pointer is checked directly because
    // display() would hide the null.
    testing::internal::CaptureStdout();
    const char* text = instance->getParameterDisplay(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No param!");
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(changes(), 0);
}

}  // namespace
}  // namespace hosttest
