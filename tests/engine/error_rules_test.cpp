// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/error_rules.h"

#include "support/case_names.h"
#include <cmath>
#include <gtest/gtest.h>

namespace cifernok::rules {
namespace {

using test::PrintTo;

// The rules read a number of a report line the common way, straight into
// its digits, and leave the rest to the parts reading of readNumber: the
// same number either way it is written.
struct SameNumberCase
{
    const char* name;
    const char16_t* common; // as the program writes it or a child types it
    const char16_t* other;  // the same number, written as only the parts reading reads it
    bool written;           // an operand or right result, not an answer
};

const SameNumberCase kSameNumber[] = {
    {"blank among the digits", u" 12.5", u"1 2.5", true},
    {"plus sign", u" 12.5", u"+12.5", true},
    {"minus apart from the digits", u"-.5", u"- .5", true},
    {"leading and trailing zeros", u" 12.5", u"0012.50", true},
    {"exponent of four digits", u" 1200", u"1.2E+0003", true},
    {"exponent as written", u"1.2E+03", u"1 200", true},
    {"negative exponent", u" 1.5E-05", u".0000 15", true},
    {"exponent letter D", u"1.2d3", u"1200", true},
    {"fifteen digits", u" 3.33333333333333", u"3.333 33333333333", true},
    {"digits past what a double holds", u" 246913.5782000000001", u"+246913.5782000000001", true},
    {"negative zero", u"-0", u"- 0.0", true},
    {"answer with zeros around", u"0012.50", u"12.5", false},
    {"answer ending in a point", u"12.", u"12", false},
    {"answer of a point and digits", u".25", u"0.25", false},
    {"answer with a line feed after", u"7\n", u"7", false},
};

class SameNumber : public testing::TestWithParam<SameNumberCase>
{
};

TEST_P(SameNumber, GivesTheSameDigitsValueAndUnits)
{
    const SameNumberCase& c = GetParam();
    const auto read = c.written ? readWrittenNumber : readAnswer;
    const std::optional<Number> common = read(QStringView(c.common));
    const std::optional<Number> other = read(QStringView(c.other));
    ASSERT_TRUE(common.has_value());
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(common->digits.negative, other->digits.negative);
    EXPECT_EQ(common->digits.whole, other->digits.whole);
    EXPECT_EQ(common->digits.fraction, other->digits.fraction);
    EXPECT_EQ(common->value, other->value);
    EXPECT_EQ(std::signbit(common->value), std::signbit(other->value));
    EXPECT_EQ(common->exact, other->exact);
}

INSTANTIATE_TEST_SUITE_P(Rules, SameNumber, testing::ValuesIn(kSameNumber), test::byName);

struct NoNumberCase
{
    const char* name;
    const char16_t* text;
    bool written;
};

const NoNumberCase kNoNumber[] = {
    {"exponent beyond the report's", u"1E+41", true},
    {"letter without an exponent", u"5E", true},
    {"point alone", u".", true},
    {"carriage return after", u"5\r", true},
    {"answer with a minus", u"-5", false},
    {"answer with an exponent", u"1E+03", false},
    {"answer with a blank inside", u"1 2", false},
    {"answer with a word after", u"12 руб", false},
};

class NoNumber : public testing::TestWithParam<NoNumberCase>
{
};

TEST_P(NoNumber, IsNothing)
{
    const NoNumberCase& c = GetParam();
    const auto read = c.written ? readWrittenNumber : readAnswer;
    EXPECT_EQ(read(QStringView(c.text)).has_value(), false);
}

INSTANTIATE_TEST_SUITE_P(Rules, NoNumber, testing::ValuesIn(kNoNumber), test::byName);

} // namespace
} // namespace cifernok::rules
