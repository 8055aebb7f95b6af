// The JSON string literals of info --json and check --json: escapes, and every byte that is no
// part of well-formed UTF-8 replaced, so that the document stays valid whatever a plug-in names.
#include <gtest/gtest.h>

#include <limits>

#include "JsonText.h"

namespace {

// Pairs an input text with the exact JSON literal expected for it, quotes included. The table
// below feeds each pair to one parameterised test of jsonString, and a separate test covers
// numbers JSON can't express.
struct Literal {
    const char* name;
    std::string text;
    std::string json;
};

std::ostream& operator<<(std::ostream& out, const Literal& literal) { return out << literal.name; }

const Literal literals[] = {
    {"Plain", "Tint Test", "\"Tint Test\""},
    {"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"ControlCharacters", std::string("a\nb\tc\x01", 6), "\"a\\u000ab\\u0009c\\u0001\""},
    {"TwoThreeAndFourBytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x84", "\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x84\""},
    {"LoneContinuationByte", "a\x80z", "\"a\\ufffdz\""},
    {"OverlongSlash", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
    {"OverlongThreeBytes", "\xe0\x80\xaf", "\"\\ufffd\\ufffd\\ufffd\""},
    {"Surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
    {"BeyondTheLastCodePoint", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
    {"LeadByteNoSequenceHas", "\xf8", "\"\\ufffd\""},
    {"CutAtTheEnd", "ok\xe2\x82", "\"ok\\ufffd\\ufffd\""},
};

class JsonString : public ::testing::TestWithParam<Literal> {};

TEST_P(JsonString, IsAValidLiteralOfTheText) {
    EXPECT_EQ(ffglhost::jsonString(GetParam().text), GetParam().json);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, JsonString, ::testing::ValuesIn(literals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonNumber, IsNullWhereJsonHasNoNumber) {
    EXPECT_EQ(ffglhost::jsonNumber(0.25), "0.25");
    EXPECT_EQ(ffglhost::jsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(ffglhost::jsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
}

}  // namespace
