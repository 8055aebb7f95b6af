/*
 * Pins down the text helpers: numbers to text and back, lists of numbers, letter case and
 * printf-style formatting. The single conversions run from tables of text and expected value, with
 * null among the texts. The list tests also look at what the vector held before the call, since
 * the parsers append to it, and the formatting tests probe the length limits from both sides.
 */
#include "util/Text.h"

#include <gtest/gtest.h>

#include <cfloat>

#include <cerrno>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(Text, intToStringWritesDecimalDigitsWithASign) {
    EXPECT_EQ(QV::intToString(0), "0");
    EXPECT_EQ(QV::intToString(42), "42");
    EXPECT_EQ(QV::intToString(-7), "-7");
    // INT_MIN has no positive counterpart in int, so a conversion that negates the value first
    // would overflow here.
    EXPECT_EQ(QV::intToString(INT_MIN), "-2147483648");
}

TEST(Text, floatToStringWritesExactlyTheAskedDecimalsRounded) {
    EXPECT_EQ(QV::floatToString(2.5f, 2), "2.50");
    EXPECT_EQ(QV::floatToString(2.0f / 3.0f, 3), "0.667");
    // With no decimals asked for, the point goes too, and 3.75 rounds up to 4.
    EXPECT_EQ(QV::floatToString(3.75f, 0), "4");
    EXPECT_EQ(QV::floatToString(-1.04f, 1), "-1.0");
    EXPECT_EQ(QV::floatToString(123456.0f, 1), "123456.0") << "no exponent form";
}

struct IntConversion {
    const char* text;
    int expected;
};

class StringToInt : public testing::TestWithParam<IntConversion> {};

TEST_P(StringToInt, readsTheLeadingNumberOrZero) {
    EXPECT_EQ(QV::stringToInt(GetParam().text), GetParam().expected)
        << "text \"" << (GetParam().text ? GetParam().text : "(null)") << "\"";
}

// Reading stops at the first character that cannot belong to an integer, so "3.9" gives 3. In "-
// 5" the space parts the sign from the digit, which leaves no number and gives 0.
INSTANTIATE_TEST_SUITE_P(Text, StringToInt, testing::Values(
    IntConversion{"42", 42}, IntConversion{"  -17abc", -17}, IntConversion{"+8", 8},
    IntConversion{"3.9", 3}, IntConversion{"abc", 0}, IntConversion{"", 0},
    IntConversion{"- 5", 0}, IntConversion{nullptr, 0}));

struct FloatConversion {
    const char* text;
    float expected;
};

class StringToFloat : public testing::TestWithParam<FloatConversion> {};

TEST_P(StringToFloat, readsTheLeadingNumberOrZero) {
    EXPECT_EQ(QV::stringToFloat(GetParam().text), GetParam().expected)
        << "text \"" << (GetParam().text ? GetParam().text : "(null)") << "\"";
}

// 1e39 is beyond FLT_MAX, about 3.4e38, and turns into an infinity of the same sign, while FLT_MAX
// written out in digits must stay finite.
INSTANTIATE_TEST_SUITE_P(Text, StringToFloat, testing::Values(
    FloatConversion{"2.5", 2.5f}, FloatConversion{" -0.25x", -0.25f},
    FloatConversion{"1e3", 1000.0f}, FloatConversion{"abc", 0.0f}, FloatConversion{"", 0.0f},
    FloatConversion{nullptr, 0.0f},
    FloatConversion{"1e39", HUGE_VALF}, FloatConversion{"-1e39", -HUGE_VALF},
    FloatConversion{"3.40282347e+38", FLT_MAX}, FloatConversion{"-3.40282347e+38", -FLT_MAX},
    FloatConversion{"inf", HUGE_VALF}, FloatConversion{"-inf", -HUGE_VALF}));

TEST(Text, parseFloatArraySkipsEmptyFieldsAndSpacesAndAppends) {
    std::vector<float> values = {9.0f};
    // The result is the size of the vector after the call, not the number of values read: one
    // already there plus three makes 4.
    EXPECT_EQ(QV::parseFloatArray(values, "1, 2,,3", ','), 4);
    EXPECT_EQ(values, (std::vector<float>{9.0f, 1.0f, 2.0f, 3.0f}));

    values.clear();
    EXPECT_EQ(QV::parseFloatArray(values, " ;; -0.5;  1e2 ;", ';'), 2);
    EXPECT_EQ(values, (std::vector<float>{-0.5f, 100.0f}));
}

TEST(Text, parseFloatArrayOfNothingButBreaksGivesOneZeroAndOfAnEmptyTextNothing) {
    std::vector<float> values;
    EXPECT_EQ(QV::parseFloatArray(values, " ", ','), 1);
    EXPECT_EQ(values, (std::vector<float>{0.0f}));

    values.clear();
    // Separators and spaces alone still give one 0. The two calls after it append nothing, so the
    // size they return stays 1.
    EXPECT_EQ(QV::parseFloatArray(values, ",,, ,", ','), 1);
    EXPECT_EQ(QV::parseFloatArray(values, "", ','), 1) << "an empty text appended something";
    EXPECT_EQ(QV::parseFloatArray(values, nullptr, ','), 1) << "a null text appended something";
}

TEST(Text, parseIntArrayStoresZeroForATokenThatIsNotANumber) {
    std::vector<int> values;
    // A space ends a token just as the separator does: "5 x 6" is three tokens, and x is stored as
    // 0, so five values result.
    EXPECT_EQ(QV::parseIntArray(values, "4,abc,5 x 6", ','), 5);
    EXPECT_EQ(values, (std::vector<int>{4, 0, 5, 0, 6}));
}

TEST(Text, parseIntArrayIgnoresAnErrorIndicatorLeftByEarlierCalls) {
    std::vector<int> values;
    // The C conversion functions set errno on failure but do not clear it on success, so a stale
    // value must not be taken for a failed token.
    errno = EINVAL;
    EXPECT_EQ(QV::parseIntArray(values, "1 2 3", ' '), 3)
        << "tokens were dropped because errno held EINVAL before the call";
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

TEST(Text, arrayParsersReadOnlyThe511FirstCharactersOfAToken) {
    // The 7 is the 512th character in cut and the 511th in kept, so the first reads as 0 and the
    // second as 7. Exactly three values also show that the rest of an over-long token is skipped,
    // not read as a token of its own.
    const std::string cut = std::string(511, '0') + "7";
    const std::string kept = std::string(510, '0') + "7";
    std::vector<int> ints;
    std::vector<float> floats;
    QV::parseIntArray(ints, (cut + "," + kept + ",8").c_str(), ',');
    QV::parseFloatArray(floats, (cut + "," + kept + ",8").c_str(), ',');
    EXPECT_EQ(ints, (std::vector<int>{0, 7, 8})) << "the 512th character of a token was read";
    EXPECT_EQ(floats, (std::vector<float>{0.0f, 7.0f, 8.0f}));
}

TEST(Text, toLowerAndToUpperChangeAsciiLettersInPlaceAndKeepOtherBytes) {
    // The last two bytes lie outside ASCII and are negative where char is signed; both conversions
    // must pass them through.
    std::string text = "MiXeD 123_\xC4\xFF";
    QV::toLower(text);
    EXPECT_EQ(text, "mixed 123_\xC4\xFF");
    QV::toUpper(text);
    EXPECT_EQ(text, "MIXED 123_\xC4\xFF");
}

TEST(Text, stdPrintfFormatsIntoTheString) {
    std::string out = "old";
    QV::stdPrintf(out, "%d-%s-%.2f-%04X", -3, "ab", 1.5, 0xBEEFu);
    EXPECT_EQ(out, "-3-ab-1.50-BEEF");
    QV::stdPrintf(out, "%s", "");
    EXPECT_EQ(out, "");
}

TEST(Text, stdPrintfKeepsAtMost4095CharactersOfALongResult) {
    std::string out;
    // The width pads with 4999 spaces before the digit, so the 4095 characters kept are all
    // spaces.
    QV::stdPrintf(out, "%5000d", 1);
    ASSERT_EQ(out.size(), 4095u) << "the shared 4096-byte buffer was not the bound";
    EXPECT_EQ(out, std::string(4095, ' '));

    const std::string longText(10000, 'x');
    QV::stdPrintf(out, "ab%s", longText.c_str());
    EXPECT_EQ(out, "ab" + std::string(4093, 'x'));
}

TEST(Text, stdPrintfLeavesTheStringUnchangedForAnOverLongOrNullFormat) {
    std::string out = "kept";
    // The longest format accepted is one character longer than the longest result: 4096 characters
    // are formatted and lose the last one, 4097 are refused. The refused calls run first, while
    // out still holds the text they must not touch.
    const std::string longest(4096, 'y');
    const std::string tooLong(4097, 'y');
    QV::stdPrintf(out, tooLong.c_str(), 0);
    EXPECT_EQ(out, "kept") << "a 4097-character format was formatted";
    const char* noFormat = nullptr;
    QV::stdPrintf(out, noFormat, 0);
    EXPECT_EQ(out, "kept") << "a null format changed the string";
    QV::stdPrintf(out, longest.c_str(), 0);
    EXPECT_EQ(out, std::string(4095, 'y')) << "a 4096-character format is formatted and cut";
}

}  // namespace
