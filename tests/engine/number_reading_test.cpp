// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/number_reading.h"

#include "support/case_names.h"
#include <cmath>
#include <gtest/gtest.h>

namespace cifernok::exact {
namespace {

using test::PrintTo;

using Reading = std::optional<Number> (*)(QStringView);

// Two readings count as the same only if sign, digits, value and exactness all agree. The tests
// below use this to hold a reading against another spelling of the number, against a reading made
// in another way, or against one made into a fresh Number. The name goes into every message
// because a failure is reported at these shared lines, not at the case.
void expectSameNumber(const Number& read, const Number& expected, const char* name)
{
    EXPECT_EQ(read.digits.negative, expected.digits.negative) << name;
    EXPECT_EQ(read.digits.whole, expected.digits.whole) << name;
    EXPECT_EQ(read.digits.fraction, expected.digits.fraction) << name;
    EXPECT_EQ(read.value, expected.value) << name;
    // Comparing values cannot tell -0.0 from 0.0, since they are equal; the sign bit can.
    EXPECT_EQ(std::signbit(read.value), std::signbit(expected.value)) << name;
    EXPECT_EQ(read.exact, expected.exact) << name;
    // The two parts are compared only where both numbers are exact. A difference in exactness
    // itself has already been reported above.
    if (read.exact && expected.exact) {
        EXPECT_EQ(read.wholePart, expected.wholePart) << name;
        EXPECT_EQ(read.fractionPart, expected.fractionPart) << name;
    }
}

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

// Zeros at either end, blanks and exponents must leave no trace in the digits: 0012.50 reads as
// 12.5, and 1.2E+03 has the same digits as 1 200. The last four rows go through readAnswer, the
// others through readWrittenNumber.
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
    // Both functions also have an overload that reads into a given Number, so each name is
    // converted to Reading to pick the one that returns an optional.
    const Reading read = c.written ? Reading(readWrittenNumber) : Reading(readAnswer);
    const std::optional<Number> common = read(QStringView(c.common));
    const std::optional<Number> other = read(QStringView(c.other));
    // Both readings must have succeeded before they are dereferenced, and two failures must not
    // pass as agreement.
    ASSERT_TRUE(common.has_value());
    ASSERT_TRUE(other.has_value());
    expectSameNumber(*common, *other, c.name);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SameNumber, testing::ValuesIn(kSameNumber), test::byName);

struct NoNumberCase
{
    const char* name;
    const char16_t* text;
    bool written;
};

// Answers are held to stricter rules than written numbers: an exponent or a blank between digits
// is refused here, though readWrittenNumber accepts 1.2E+03 and 1 200 above. The exponent 41 is
// refused even in a written number.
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
    const Reading read = c.written ? Reading(readWrittenNumber) : Reading(readAnswer);
    EXPECT_EQ(read(QStringView(c.text)).has_value(), false);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NoNumber, testing::ValuesIn(kNoNumber), test::byName);

// A report line's operands are taken by how the report writes numbers and
// read in the same pass: the pass tells what the check and the reading
// apart would.
struct ReportNumberCase
{
    const char* name;
    const char16_t* text;
    ReportNumber expected;
};

// NotWritten is a matter of form: +12.5 and 1.2D3 are numbers, but not spelled as a report spells
// them. Unusable means that the form is right and the number still cannot be read, as with 1E+41.
// Blanks and tabs around a number are allowed, line feeds are not.
const ReportNumberCase kReportNumbers[] = {
    {"operand with its blank", u" 123.456", ReportNumber::Read},
    {"negative right result", u"-0.5", ReportNumber::Read},
    {"blanks and tabs around", u"\t 7.25 \t", ReportNumber::Read},
    {"point first", u" .5", ReportNumber::Read},
    {"exponent as written", u" 1.5E-05", ReportNumber::Read},
    {"exponent without sign", u"1E7", ReportNumber::Read},
    {"digits past the common reading",
     u" 0.000000000000000000000000000000000000000000000000000000000000001", ReportNumber::Read},
    {"exponent of four digits", u"1.2E+0003", ReportNumber::Read},
    {"exponent beyond the report's", u"1E+41", ReportNumber::Unusable},
    {"small letter exponent", u"1.2e3", ReportNumber::NotWritten},
    {"exponent letter D", u"1.2D3", ReportNumber::NotWritten},
    {"plus sign", u"+12.5", ReportNumber::NotWritten},
    {"blank among the digits", u"1 2.5", ReportNumber::NotWritten},
    {"line feed after", u"7\n", ReportNumber::NotWritten},
    {"line feeds around", u"\n\n7.25\n\n", ReportNumber::NotWritten},
    {"letter without an exponent", u"5E", ReportNumber::NotWritten},
    {"point alone", u".", ReportNumber::NotWritten},
    {"empty", u"", ReportNumber::NotWritten},
};

class ReportNumbers : public testing::TestWithParam<ReportNumberCase>
{
};

TEST_P(ReportNumbers, AreReadAsTheCheckAndTheReadingApartWould)
{
    const ReportNumberCase& c = GetParam();
    Number into;
    // What the number held before is no part of the reading.
    ASSERT_TRUE(readWrittenNumber(u"-98765.4321E+12", into));
    // The number already holds a negative value with many digits and an exponent, so anything left
    // over from it would show in the comparison below.
    EXPECT_EQ(readReportNumber(QStringView(c.text), into), c.expected);
    const std::optional<Number> apart = readWrittenNumber(QStringView(c.text));
    // Both checks look at the form alone, so they accept an Unusable number too.
    EXPECT_EQ(isReportNumber(QStringView(c.text)), c.expected != ReportNumber::NotWritten);
    EXPECT_EQ(isWrittenAsReportNumber(QStringView(c.text)), c.expected != ReportNumber::NotWritten);
    // For NotWritten nothing is asked of the separate reading, because it may go either way: it
    // reads +12.5 but refuses 5E.
    if (c.expected == ReportNumber::Unusable) {
        EXPECT_FALSE(apart.has_value());
    }
    if (c.expected == ReportNumber::Read) {
        ASSERT_TRUE(apart.has_value());
        expectSameNumber(into, *apart, c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, ReportNumbers, testing::ValuesIn(kReportNumbers), test::byName);

TEST(NumberStorage, AReadingIntoAUsedNumberGivesWhatAFreshOneDoes)
{
    // The order matters. A long number comes before 0, so digits left behind would show, and a
    // negative number with an exponent comes before plain ones. Some texts, such as 1 2.5, are
    // refused as answers, so a good reading also has to follow a failed one.
    const char16_t* texts[] = {
        u" 123456789012345678901234.5", u"0",  u"-0.000125E+03", u"1 2.5",
        u" 3.33333333333333",           u"42", u"0012.50",       u"\n\n42\n\n"};
    // Both numbers live outside the loop, so each reading finds what the previous one left there.
    Number written;
    Number answer;
    for (const char16_t* text : texts) {
        const std::optional<Number> fresh = readWrittenNumber(QStringView(text));
        // When the reading fails only the result is compared; what the used number then holds is
        // not checked.
        ASSERT_EQ(readWrittenNumber(QStringView(text), written), fresh.has_value());
        if (fresh)
            expectSameNumber(written, *fresh, "written");
        const std::optional<Number> freshAnswer = readAnswer(QStringView(text));
        ASSERT_EQ(readAnswer(QStringView(text), answer), freshAnswer.has_value());
        if (freshAnswer)
            expectSameNumber(answer, *freshAnswer, "answer");
    }
}

} // namespace
} // namespace cifernok::exact
