// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/number_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace cifernok {
namespace {

// A value is paired with its two spellings. The plain form starts with a blank or a minus and
// leaves out the zero before the point; the display form has no blank, writes that zero and uses
// the regional separator. The tests below check both forms, then the readers that turn texts back
// into numbers: readNumber takes what it can from the start of a text, while readDisplayForm
// accepts a whole display text or nothing.
struct FormCase
{
    double value;
    const char16_t* plain;
    const char16_t* display; // with a comma
};

class NumberForms : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(NumberForms, PlainAndDisplayTexts)
{
    const FormCase& c = GetParam();
    EXPECT_EQ(plainForm(c.value), QString::fromUtf16(c.plain));
    // The length is asked for without the text, so it has to be held against the text's real size.
    EXPECT_EQ(plainFormLength(c.value), QString::fromUtf16(c.plain).size());
    EXPECT_EQ(displayForm(c.value, u","), QString::fromUtf16(c.display));
}

// Values are rounded to 15 significant digits, which turns 0.1 + 0.2 into .3 and ends two thirds
// in a 7. The cases stand on both sides of the change to an exponent: 0.0001 is written out but
// 0.00001 is 1E-05, and fifteen whole digits are written out but 1e15 is 1E+15. Negative zero
// loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberForms,
    ::testing::Values(
        FormCase{0.0, u" 0", u"0"}, FormCase{-0.0, u" 0", u"0"}, FormCase{5.0, u" 5", u"5"},
        FormCase{-2.0, u"-2", u"-2"}, FormCase{123.456, u" 123.456", u"123,456"},
        FormCase{0.25, u" .25", u"0,25"}, FormCase{0.5, u" .5", u"0,5"},
        FormCase{-0.5, u"-.5", u"-0,5"}, FormCase{12.5, u" 12.5", u"12,5"},
        // not 0.3 in binary, yet 0.3 at 15 digits
        FormCase{0.1 + 0.2, u" .3", u"0,3"},
        FormCase{1.0 / 3.0, u" .333333333333333", u"0,333333333333333"},
        FormCase{2.0 / 3.0, u" .666666666666667", u"0,666666666666667"},
        FormCase{123456.7891, u" 123456.7891", u"123456,7891"},
        FormCase{159999.200001, u" 159999.200001", u"159999,200001"},
        FormCase{399.999 * 399.999, u" 159999.200001", u"159999,200001"},
        FormCase{123456789012345.0, u" 123456789012345", u"123456789012345"},
        FormCase{0.0001, u" .0001", u"0,0001"}, FormCase{0.00001, u" 1E-05", u"1E-05"},
        FormCase{1.5e-7, u" 1.5E-07", u"1,5E-07"}, FormCase{-1e-10, u"-1E-10", u"-1E-10"},
        FormCase{1e15, u" 1E+15", u"1E+15"}, FormCase{1e100, u" 1E+100", u"1E+100"}));

TEST(NumberForms, DisplayFormFollowsTheSystemSeparator)
{
    // The test program runs as on a Russian system.
    EXPECT_EQ(displayForm(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(displayForm(0.5), QStringLiteral("0,5"));
    // A separator passed by the caller takes the place of the system's.
    EXPECT_EQ(displayForm(12.5, u"."), QStringLiteral("12.5"));
}

TEST(NumberForms, PlainFormOfEveryOperandFitsEightCharacters)
{
    // The loop covers every operand with three decimals from 0 to 399.999. The longest, such as
    // 399.999, take seven characters and the leading blank.
    for (int k = 0; k < 400000; ++k) {
        const double x = k / 1000.0;
        ASSERT_LE(plainFormLength(x), 8) << x;
        // Exact equality is right here: k / 1000.0 is the double nearest to the decimal, and
        // reading the decimal text must arrive at the same one.
        ASSERT_EQ(readNumber(plainForm(x)), x) << x;
    }
}

struct ReadCase
{
    const char16_t* text;
    double value;
};

class ReadNumber : public ::testing::TestWithParam<ReadCase>
{
};

// Reading stops at the first character that cannot continue the number, and a text without a
// number at its start gives 0 instead of a failure.
TEST_P(ReadNumber, ReadsTheLeadingNumber)
{
    EXPECT_EQ(readNumber(QString::fromUtf16(GetParam().text)), GetParam().value)
        << QString::fromUtf16(GetParam().text).toStdString();
}

// Blanks, tabs and line feeds are skipped even between digits, so 1 2 is 12 and 2 E + 2 is 200. A
// second point ends the number, so 1.2.3 is 1.2. An exponent letter counts only with digits after
// it, so 5E+ stays 5. Too large an exponent gives infinity with the sign kept, too small a one
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumber,
    ::testing::Values(ReadCase{u" 123.456", 123.456}, ReadCase{u"123,456", 123.0},
                      ReadCase{u"", 0.0}, ReadCase{u"ответ не дан", 0.0}, ReadCase{u".5", 0.5},
                      ReadCase{u"5.", 5.0}, ReadCase{u"1 2", 12.0}, ReadCase{u"\t1\n2 . 5 ", 12.5},
                      ReadCase{u"-.5", -0.5}, ReadCase{u"+3", 3.0}, ReadCase{u"- 3", -3.0},
                      ReadCase{u"--5", 0.0}, ReadCase{u".", 0.0}, ReadCase{u"-", 0.0},
                      ReadCase{u"1.2.3", 1.2}, ReadCase{u"12 слов", 12.0},
                      ReadCase{u"слово 12", 0.0},
                      // only blanks, tabs and line feeds are ignored
                      ReadCase{u"\r5", 0.0}, ReadCase{u"\u00a05", 0.0}, ReadCase{u"１２", 0.0},
                      ReadCase{u"1e3", 1000.0}, ReadCase{u"1D3", 1000.0}, ReadCase{u"2d-2", 0.02},
                      ReadCase{u"2 E + 2", 200.0}, ReadCase{u"5E", 5.0}, ReadCase{u"5E+", 5.0},
                      ReadCase{u"5Ex", 5.0}, ReadCase{u" 1E-05", 0.00001},
                      ReadCase{u"1e999", std::numeric_limits<double>::infinity()},
                      ReadCase{u"-1e999", -std::numeric_limits<double>::infinity()},
                      ReadCase{u"1e-999", 0.0}, ReadCase{u"0.000000000000000000001e-999", 0.0},
                      ReadCase{u"00012.50", 12.5}));

// The expected parts keep the digits as written, leading and trailing zeros included, and tell a
// written exponent of 0 from none at all.
struct PartsCase
{
    const char16_t* text;
    bool negative;
    bool signWritten;
    const char* whole;
    const char* fraction;
    bool exponentWritten;
    long long exponent;
    bool blankInside;
    bool reachesEnd;
};

class NumberPartsOf : public ::testing::TestWithParam<PartsCase>
{
};

TEST_P(NumberPartsOf, TellHowTheNumberIsWritten)
{
    const PartsCase& c = GetParam();
    const std::string text = QString::fromUtf16(c.text).toStdString();
    const std::optional<NumberParts> parts = readNumberParts(c.text);
    // The parts are dereferenced below, so the test must stop here if nothing was read.
    ASSERT_TRUE(parts) << text;
    EXPECT_EQ(parts->negative, c.negative) << text;
    EXPECT_EQ(parts->signWritten, c.signWritten) << text;
    EXPECT_EQ(parts->wholeDigits, c.whole) << text;
    EXPECT_EQ(parts->fractionDigits, c.fraction) << text;
    EXPECT_EQ(parts->exponentWritten, c.exponentWritten) << text;
    EXPECT_EQ(parts->exponent, c.exponent) << text;
    EXPECT_EQ(parts->blankInside, c.blankInside) << text;
    EXPECT_EQ(parts->reachesEnd, c.reachesEnd) << text;
}

// A blank is inside only if it stands between characters that belong to the number. In 5 E+ the
// letter is left over, so the blank before it does not count and the end is not reached. An
// exponent of 9999999 is held at 1000000.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberPartsOf,
    ::testing::Values(PartsCase{u" 123.456", false, false, "123", "456", false, 0, false, true},
                      PartsCase{u"00012.50", false, false, "00012", "50", false, 0, false, true},
                      PartsCase{u"-.5", true, true, "", "5", false, 0, false, true},
                      PartsCase{u"+3", false, true, "3", "", false, 0, false, true},
                      PartsCase{u"5.", false, false, "5", "", false, 0, false, true},
                      // blanks around the number are not inside it
                      PartsCase{u"\t12.5 \n", false, false, "12", "5", false, 0, false, true},
                      PartsCase{u"1 2.5", false, false, "12", "5", false, 0, true, true},
                      PartsCase{u"- 3", true, true, "3", "", false, 0, true, true},
                      PartsCase{u"9.2.5", false, false, "9", "2", false, 0, false, false},
                      PartsCase{u"12 слов", false, false, "12", "", false, 0, false, false},
                      PartsCase{u"12,5", false, false, "12", "", false, 0, false, false},
                      PartsCase{u" 2.5E-06", false, false, "2", "5", true, -6, false, true},
                      PartsCase{u"2 E + 2", false, false, "2", "", true, 2, true, true},
                      PartsCase{u"1D3", false, false, "1", "", true, 3, false, true},
                      PartsCase{u"5E0", false, false, "5", "", true, 0, false, true},
                      PartsCase{u"1e9999999", false, false, "1", "", true, 1'000'000, false, true},
                      // a letter without exponent digits is left over, not read
                      PartsCase{u"5E", false, false, "5", "", false, 0, false, false},
                      PartsCase{u"5 E+", false, false, "5", "", false, 0, false, false}));

TEST(NumberPartsOf, NothingWhereNoDigitIsRead)
{
    // Unlike readNumber, which gives 0 for such texts, the parts reading tells a missing number
    // from a zero. An exponent without digits before it, as in E5, is no number either.
    for (const char16_t* text : {u"", u"  ", u"-", u"+.", u".", u"E5", u"ответ не дан", u"\r5"})
        EXPECT_EQ(readNumberParts(text), std::nullopt) << QString::fromUtf16(text).toStdString();
}

TEST(ReadNumber, ACommaReadsOnlyAfterCommasToPoints)
{
    // The comma ends the number, so the decimals are lost unless it is first turned into a point.
    EXPECT_EQ(readNumber(u"123,456"), 123.0);
    EXPECT_EQ(readNumber(commasToPoints(u"123,456")), 123.456);
}

TEST(ReadNumber, ReadsBackEveryPlainForm)
{
    const double values[] = {0.1 + 0.2, 1.0 / 3.0, 1.5e-7, -2.0, 159999.200001, 266666.666666667};
    // Texts are compared, not doubles, because 15 digits do not always bring back the same double:
    // 0.1 + 0.2 is written as .3 and read as 0.3, a neighbouring value with the same text.
    for (double x : values)
        EXPECT_EQ(plainForm(readNumber(plainForm(x))), plainForm(x)) << x;
}

TEST(CommasToPoints, ReplacesEveryCommaAndKeepsTheLength)
{
    // Two commas in a row become two points; none is dropped or merged, so positions in the text
    // stay the same.
    EXPECT_EQ(commasToPoints(u"1,2,,3"), QStringLiteral("1.2..3"));
    EXPECT_EQ(commasToPoints(u"ответ, да"), QStringLiteral("ответ. да"));
    EXPECT_EQ(commasToPoints(u""), QString());
}

TEST(ReadDisplayForm, GivesBackExactlyTheDrawnOperand)
{
    // Every small and a spread of large draws: at most ten significant digits.
    for (int k = 0; k < 400000; ++k) {
        const double x = k / 1000.0;
        ASSERT_EQ(readDisplayForm(displayForm(x)), x) << x;
    }
    // The values run up to 160000 in ten-thousandths. The step shares no factor with 10, so the
    // last decimals keep changing and all endings occur.
    for (long long k = 0; k < 1'600'000'000LL; k += 9973) {
        const double x = static_cast<double>(k) / 10000.0;
        ASSERT_EQ(readDisplayForm(displayForm(x, u","), u","), x) << x;
    }
}

TEST(ReadDisplayForm, ReadsSignedAndExponentForms)
{
    EXPECT_EQ(readDisplayForm(u"-2", u","), -2.0);
    EXPECT_EQ(readDisplayForm(u"-0,5", u","), -0.5);
    EXPECT_EQ(readDisplayForm(u"1,5E-07", u","), 1.5e-7);
    // The separator decides what is a decimal mark: this text is read with a point, and the next
    // test refuses it with a comma.
    EXPECT_EQ(readDisplayForm(u"12.5", u"."), 12.5);
}

TEST(ReadDisplayForm, RefusesWhatDisplayFormNeverWrites)
{
    // No leniency of readNumber applies here: blanks, a plus sign, a missing digit on either side
    // of the comma and anything after the number each make the whole text unreadable.
    for (const char16_t* text : {u"", u"12.5", u" 12", u"12 ", u"12,", u",5", u"1 2", u"abc", u"-",
                                 u"+5", u"1,2,3", u"5E", u"12,5abc"})
        EXPECT_FALSE(readDisplayForm(QString::fromUtf16(text), u",").has_value())
            << QString::fromUtf16(text).toStdString();
}

} // namespace
} // namespace cifernok
