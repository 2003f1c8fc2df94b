// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/error_kind.h"
#include "engine/number_text.h"
#include "engine/wrong_answer_reading.h"

#include "support/case_names.h"
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

namespace cifernok {

// A failing case names the kinds, not the bytes of the enums.
void PrintTo(ErrorKind kind, std::ostream* out)
{
    *out << QString::fromUtf16(errorKindInfo(kind).name).toStdString();
}

// googletest finds PrintTo by argument-dependent lookup, so both overloads stand in cifernok
// itself; in the unnamed namespace below they would not be found from inside googletest. The
// TeacherAgrees tests reach this one too, through testing::PrintToString, to list each row on
// which they disagree.
void PrintTo(const Diagnosis& diagnosis, std::ostream* out)
{
    // The kind goes out through the overload above as its name in the table. The shift is written
    // as the number of its enumerator, so a failure that differs only in the way the point went
    // can still be told apart.
    PrintTo(diagnosis.kind, out);
    *out << ", point shift " << static_cast<int>(diagnosis.shift);
}

namespace {

using test::PrintTo;

// One wrong row as AnswerCheck hands it to the report: operands and right
// result in plain form with their blank, the answer as typed.
struct KindCase
{
    // Has work beyond labelling: RightResultIsTheChecksOwn finds the one row it skips by the name
    // FarExponent, and the teacher tests print the name of a row that disagrees. Renaming that row
    // would put it back under the check.
    const char* name;
    // Operands keep the plain form of the program: a blank in front and no zero before the point,
    // so a quarter is " .25" and five is " 5". The form matters to tabbed, which swaps that
    // leading blank for a tab.
    const char16_t* first;
    // One of the signs + - * : as the sheets write them. It must be a sign that operationOfSign
    // knows, since several tests take the value out of the optional it returns without asking
    // first.
    const char16_t* sign;
    const char16_t* second;
    // Kept exactly as the child typed it, so unlike the operands it has no leading blank, may
    // begin with "0.", and may hold letters, two points or a neighbouring key in place of the
    // comma.
    const char16_t* answer;
    // Compared letter for letter with checksRightText, so a row needs the program's own spelling:
    // " .428571428571429" for 3 : 7, not "0.43" and not a form without the blank.
    const char16_t* right;
    ErrorKind kind;
    // Rows of the other kinds leave this out, and the tests then demand Unclear from the diagnosis
    // as well. A misplaced point leaves it out only where no known way explains the shift, as in
    // PointTooFarRight.
    PointShift shift = PointShift::Unclear;
};

// The fixture has no state; it ties the tables to the tests. Each INSTANTIATE_TEST_SUITE_P below
// runs its rows through every TEST_P of this name, so one new row is checked for its kind, for
// tabs around its numbers, as a line of a report, and for its right result.
class ErrorKindRule : public testing::TestWithParam<KindCase>
{
};

// The three numbers are passed apart from the case so that the tab test can hand in altered texts;
// the sign and the typed answer still come from the row itself.
Diagnosis diagnosed(const KindCase& c, const QString& first, const QString& second,
                    const QString& right)
{
    // A sign that names no operation is reported with the name of its row and the diagnosis goes
    // on as an addition. ADD_FAILURE is used because the fatal FAIL returns without a value and so
    // cannot stand in a function that returns a Diagnosis.
    const std::optional<Operation> operation = operationOfSign(c.sign);
    if (!operation)
        ADD_FAILURE() << "no sheet has the sign of " << c.name;
    // The braces fill the argument by position: first operand, operation, second operand, typed
    // answer, right result. The last two are both texts, so exchanging them would still compile
    // and would judge the right result as the mistake.
    return diagnoseWrongAnswer(
        {first, operation.value_or(Operation::Addition), second, c.answer, right});
}

// Many wrong answers fit more than one rule, so the rows fix the order of the rules as well as the
// rules. 3 for 1.45 + 1.45 is both 2.9 rounded and 2.9 with a tenth too much, and the table wants
// the rounding.
TEST_P(ErrorKindRule, FirstRuleThatHoldsNamesTheKind)
{
    const KindCase& c = GetParam();
    const Diagnosis diagnosis = diagnosed(
        c, QString::fromUtf16(c.first), QString::fromUtf16(c.second), QString::fromUtf16(c.right));
    // Compares kind and shift together: a misplaced point recognised as such but with the wrong
    // way given fails here. The inner parentheses keep the macro from splitting the braces at
    // their comma.
    EXPECT_EQ(diagnosis, (Diagnosis{c.kind, c.shift}));
    // The second way in gives the kind alone and has to agree with the full diagnosis. It also
    // gets the literals of the row directly, where diagnosed above passes QStrings.
    EXPECT_EQ(classifyWrongAnswer({c.first, *operationOfSign(c.sign), c.second, c.answer, c.right}),
              c.kind);
}

// A hand-edited report may hold tabs where the program wrote blanks; the line
// is still read, and its numbers read as readNumber reads them.
QString tabbed(const char16_t* number)
{
    // A fresh QString is made of the literal, so writing into it leaves the row of the table as it
    // is for the other tests.
    QString text = QString::fromUtf16(number);
    // The leading blank is replaced, not added to, and a text without one keeps its first
    // character, so a digit is not lost.
    if (text.startsWith(u' '))
        text[0] = u'\t';
    // The trailing tab is extra, as no number of the tables ends in a blank: " 5.5" comes out as
    // tab, 5.5, tab.
    return text + u'\t';
}

// Only the operands and the right result get tabs; the answer goes in as typed. The expected
// diagnosis is that of the untouched row, so the blanks around a number may have no say in the
// kind.
TEST_P(ErrorKindRule, TabsAroundTheNumbersReadAsBlanks)
{
    const KindCase& c = GetParam();
    // Each of the three texts is altered on its own, so a reader that handled tabs in the operands
    // but not in the right result would be caught.
    EXPECT_EQ(diagnosed(c, tabbed(c.first), tabbed(c.second), tabbed(c.right)),
              (Diagnosis{c.kind, c.shift}));
}

// A report's line is read for its numbers once, and its answer when the
// kind is asked for: the same kind as the texts read apart.
TEST_P(ErrorKindRule, AReportLineNamesTheSameKind)
{
    const KindCase& c = GetParam();
    // Reading and naming are two steps on one object: readLine takes the numbers in, and diagnosis
    // answers for the line read last. The object is new for each row, so nothing carries over from
    // another case.
    WrongAnswerReading reading;
    // ASSERT and not EXPECT, because a diagnosis means something only after the line was read; on
    // a failed read the test ends here.
    ASSERT_TRUE(reading.readLine({c.first, operationOfSign(c.sign).value_or(Operation::Addition),
                                  c.second, c.answer, c.right}));
    // No argument is given: the result rests on what readLine kept. Comparing it with the same row
    // as the direct call ties the two paths to one answer.
    EXPECT_EQ(reading.diagnosis(), (Diagnosis{c.kind, c.shift}));
}

// The right result as the check writes it, so that every row of the tables
// could stand in a report the program wrote.
QString checksRightText(const KindCase& c)
{
    // The operands pass through readNumber and not through literals of C++, so a row is computed
    // from the very texts that the diagnosis sees.
    const double a = readNumber(c.first);
    const double b = readNumber(c.second);
    // An unknown sign falls back to addition here as in diagnosed, and then shows itself as a
    // right result that does not match the row.
    switch (operationOfSign(c.sign).value_or(Operation::Addition)) {
    case Operation::Addition:
        // The sum goes to plainForm unrounded. The quotients of the tables show it writing fifteen
        // significant digits, as in .666666666666667, so an error in the last bits of the double
        // does not reach the text of such a sum.
        return plainForm(a + b);
    case Operation::Subtraction:
        // Taking away cancels leading digits, which moves a tiny error of the operands up into the
        // digits that are written, so the difference is first brought to whole thousandths. 52.3 -
        // 7.8 is floor(52300 - 7800 + 0.5) / 1000 = 44.5; without the half, a product a hair under
        // its whole number would lose a thousandth. A row of a subtraction can therefore have at
        // most three decimals.
        return plainForm(std::floor(a * 1000 - b * 1000 + 0.5) / 1000);
    case Operation::Multiplication:
        return plainForm(a * b);
    case Operation::Division:
        // Not rounded to thousandths like the difference: a row such as 10 : 3 needs its full
        // tail, 3.33333333333333. The divisor of a row must not be zero.
        return plainForm(a / b);
    }
    // Each of the four cases returns by itself; this gives the function a result for a value
    // outside them, which the language allows an enum to hold.
    return {};
}

// Guards the tables and not the rules: a right result mistyped in a row would otherwise make a
// rule look wrong, or let a wrong rule pass.
TEST_P(ErrorKindRule, RightResultIsTheChecksOwn)
{
    const KindCase& c = GetParam();
    // Compared as a string_view because == on two char pointers would compare addresses and not
    // letters.
    if (std::string_view(c.name) == "FarExponent")
        GTEST_SKIP() << "no sheet computes it";
    EXPECT_EQ(checksRightText(c), QString::fromUtf16(c.right));
}

// These answers hold no number to reason about, so the arithmetic rules have no say. "-2.25" shows
// it: its digits are those of the right 2.25, yet the sign alone makes it no number. The empty box
// arrives as the Russian words for "no answer given" and has a kind apart from letters such as
// "девять".
INSTANTIATE_TEST_SUITE_P(
    Unread, ErrorKindRule,
    testing::Values(
        KindCase{"EmptyBox", u" 5.5", u"+", u" 12.75", u"ответ не дан", u" 18.25",
                 ErrorKind::NoAnswer},
        KindCase{"TwoPoints", u" 12.5", u"-", u" 3.25", u"9.2.5", u" 9.25", ErrorKind::NotANumber},
        KindCase{"Word", u" 12.5", u"-", u" 3.25", u"девять", u" 9.25", ErrorKind::NotANumber},
        KindCase{"MinusSign", u" 3.25", u"-", u" 1", u"-2.25", u" 2.25", ErrorKind::NotANumber},
        KindCase{"BlankInside", u" 3.25", u"+", u" 9", u"1 2.5", u" 12.25", ErrorKind::NotANumber}),
    test::byName);

// The answer is held against second : first. 8 : 2 = 4 and 6 : 1.5 = 4 match in full; 7 : 3 =
// 2.333... may also be cut to 2.33 or rounded to 2.3. Cut to the single digit 2 it is too coarse
// to prove anything, so that row is Other. The rule is for divisions only: 0.25 for 2 * 8 is 2 :
// 8, another operation.
INSTANTIATE_TEST_SUITE_P(SwappedOperands, ErrorKindRule,
                         testing::Values(
                             // Was "перепутано действие" before the swapped operands had a rule.
                             KindCase{"DividedTheOtherWay", u" 2", u":", u" 8", u"4", u" .25",
                                      ErrorKind::SwappedOperands},
                             KindCase{"SixByOneAndAHalf", u" 1.5", u":", u" 6", u"4", u" .25",
                                      ErrorKind::SwappedOperands},
                             KindCase{"SwappedAndCut", u" 3", u":", u" 7", u"2.33",
                                      u" .428571428571429", ErrorKind::SwappedOperands},
                             KindCase{"SwappedAndRounded", u" 3", u":", u" 7", u"2.3",
                                      u" .428571428571429", ErrorKind::SwappedOperands},
                             KindCase{"NotAfterMultiplying", u" 2", u"*", u" 8", u"0.25", u" 16",
                                      ErrorKind::MixedOperation},
                             KindCase{"NotOneDigitNearIt", u" 3", u":", u" 7", u"2",
                                      u" .428571428571429", ErrorKind::Other}),
                         test::byName);

// The digits of answer and quotient must agree once zeros between two other digits are left out or
// put in: 2.04 against 2.4, 3.1 against 3.01, 103 against 13. 1.003 against 1.03 shows that one
// zero of a run is enough. In .05 against 0.5 and 31 against 310 the zero stands at an end, where
// it only moves the point.
INSTANTIATE_TEST_SUITE_P(QuotientZero, ErrorKindRule,
                         testing::Values(KindCase{"ZeroAfterThePointDropped", u" 8.16", u":", u" 4",
                                                  u"2.4", u" 2.04", ErrorKind::QuotientZero},
                                         KindCase{"ZeroAfterThePointTooMany", u" 9.3", u":", u" 3",
                                                  u"3.01", u" 3.1", ErrorKind::QuotientZero},
                                         KindCase{"ZeroOfTheWholePartDropped", u" 618", u":", u" 6",
                                                  u"13", u" 103", ErrorKind::QuotientZero},
                                         KindCase{"OneOfTwoZerosDropped", u" 5.015", u":", u" 5",
                                                  u"1.03", u" 1.003", ErrorKind::QuotientZero},
                                         // Not between two digits: the point alone is off.
                                         KindCase{"ZeroBeforeTheFirstDigit", u" .3", u":", u" 6",
                                                  u"0.5", u" .05", ErrorKind::MisplacedPoint},
                                         KindCase{"ZeroAfterTheLastDigit", u" 62", u":", u" 2",
                                                  u"310", u" 31", ErrorKind::MisplacedPoint},
                                         // Only a quotient: in a product the same is a slip.
                                         KindCase{"ZeroOfAProductDropped", u" 20.4", u"*", u" 5",
                                                  u"12", u" 102", ErrorKind::Slip}),
                         test::byName);

// The division stops early and its remainder is written as the next digits. 4.7 : 2 gives 2.3 with
// a remainder of one tenth, hence 2.31; 7 : 2 is 3 remainder 1, hence 3.1; 100 : 12 is 8 remainder
// 4, hence 8.4. For 4.7 : .2 the working is 47 : 2 = 23 remainder 1, hence 23.1. 4.8 : 2 comes out
// even at 2.4, so 2.04 has to be read as a zero too many.
INSTANTIATE_TEST_SUITE_P(
    RemainderAfterPoint, ErrorKindRule,
    testing::Values(KindCase{"RemainderOfTheTenths", u" 4.7", u":", u" 2", u"2.31", u" 2.35",
                             ErrorKind::RemainderAfterPoint},
                    KindCase{"RemainderOfWholeNumbers", u" 7", u":", u" 2", u"3.1", u" 3.5",
                             ErrorKind::RemainderAfterPoint},
                    KindCase{"RemainderOfTwoDigits", u" 100", u":", u" 12", u"8.4",
                             u" 8.33333333333333", ErrorKind::RemainderAfterPoint},
                    KindCase{"AfterTheDivisorWasMadeWhole", u" 4.7", u":", u" .2", u"23.1",
                             u" 23.5", ErrorKind::RemainderAfterPoint},
                    KindCase{"RemainderLeftOut", u" 4.7", u":", u" 2", u"2.3", u" 2.35",
                             ErrorKind::CutOrRounded},
                    KindCase{"NoRemainderToWrite", u" 4.8", u":", u" 2", u"2.04", u" 2.4",
                             ErrorKind::QuotientZero}),
    test::byName);

// The rows of the long multiplication are added without moving the later ones left. 32 * 13 has
// the rows 96 and 32: shifted they give 416, unshifted 128, which counts with either place of the
// point, 1.28 or 12.8. In FirstFactorBelow the digits of 12 multiply 34: 68 + 34 = 102, hence
// 10.2. For 2.7 * 100 the unshifted rows give 27, the digits of the right result itself, so that
// row belongs to the point.
INSTANTIATE_TEST_SUITE_P(
    UnshiftedPartialProduct, ErrorKindRule,
    testing::Values(KindCase{"PointAsInTheProduct", u" 3.2", u"*", u" 1.3", u"1.28", u" 4.16",
                             ErrorKind::UnshiftedPartialProduct},
                    KindCase{"PointOfOneFactor", u" 3.2", u"*", u" 1.3", u"12.8", u" 4.16",
                             ErrorKind::UnshiftedPartialProduct},
                    KindCase{"TwoDigitsUnderTwo", u" 4.3", u"*", u" 2.1", u"1.29", u" 9.03",
                             ErrorKind::UnshiftedPartialProduct},
                    KindCase{"FirstFactorBelow", u" 12", u"*", u" 3.4", u"10.2", u" 40.8",
                             ErrorKind::UnshiftedPartialProduct},
                    KindCase{"TimesHundredAsZerosAfter", u" 2.7", u"*", u" 100", u"2.700", u" 270",
                             ErrorKind::MisplacedPoint, PointShift::ZerosWrittenAfter},
                    KindCase{"OneDigitHasNothingToShift", u" 3.2", u"*", u" .3", u"9.6", u" .96",
                             ErrorKind::MisplacedPoint, PointShift::CountedAsInAddition}),
    test::byName);

// Both numbers are written flush right and worked as whole numbers: 415 + 1 = 416 gives 4.16, 12 -
// 1 = 11, and 25 + 125 = 150 gives 1.50, typed as 1.5. The point may follow either operand, here
// the second. The last two rows equal the right result in value, so no mistake may be named for
// them even though the typed text differs.
INSTANTIATE_TEST_SUITE_P(
    MisalignedColumns, ErrorKindRule,
    testing::Values(KindCase{"AddedFlushRight", u" 4.15", u"+", u" .1", u"4.16", u" 4.25",
                             ErrorKind::MisalignedColumns},
                    KindCase{"SubtractedFlushRight", u" 12", u"-", u" .1", u"11", u" 11.9",
                             ErrorKind::MisalignedColumns},
                    KindCase{"FlushRightPointAfterSecond", u" 2.5", u"+", u" 1.25", u"1.5",
                             u" 3.75", ErrorKind::MisalignedColumns},
                    // Also the parts apart (1 + 0, 2 + 3); the commoner one is named.
                    KindCase{"FlushRightBeforeSeparateParts", u" 1.2", u"+", u" .03", u"1.5",
                             u" 1.23", ErrorKind::MisalignedColumns},
                    // The right number after all, as only a hand-edited report holds it.
                    KindCase{"RightWithTrailingZero", u" 2.5", u"+", u" 1.25", u"3.750", u" 3.75",
                             ErrorKind::Other},
                    KindCase{"RightWithTrailingZeroEqualDecimals", u" 4.15", u"+", u" .1", u"4.250",
                             u" 4.25", ErrorKind::Other}),
    test::byName);

// Whole parts and fraction parts are worked as two separate whole numbers. 3.7 + 1.5 gives 3 + 1 =
// 4 and 7 + 5 = 12, hence 4.12; 3.05 + 1.2 reads 05 as 5, hence 4.7. A whole factor acts on both
// parts: 2.5 * 3 gives 6 and 15, hence 6.15. In a division each part keeps only its whole
// quotient: 6.4 : 4 gives 1 and 1, hence 1.1.
INSTANTIATE_TEST_SUITE_P(
    SeparateParts, ErrorKindRule,
    testing::Values(
        KindCase{"SumApart", u" 3.4", u"+", u" 1.25", u"4.29", u" 4.65", ErrorKind::SeparateParts},
        KindCase{"SumApartOverflowing", u" 3.7", u"+", u" 1.5", u"4.12", u" 5.2",
                 ErrorKind::SeparateParts},
        KindCase{"SumApartLeadingZero", u" 3.05", u"+", u" 1.2", u"4.7", u" 4.25",
                 ErrorKind::SeparateParts},
        KindCase{"DifferenceApart", u" 5.45", u"-", u" 2.3", u"3.42", u" 3.15",
                 ErrorKind::SeparateParts},
        KindCase{"ProductApart", u" 2.2", u"*", u" 1.4", u"2.8", u" 3.08",
                 ErrorKind::SeparateParts},
        // Was "не дописан или округлён": 1.56 rounded is 1.6 too.
        KindCase{"ProductApartLikeRounded", u" 1.2", u"*", u" 1.3", u"1.6", u" 1.56",
                 ErrorKind::SeparateParts},
        KindCase{"WholeFactorOnBothParts", u" 2.5", u"*", u" 3", u"6.15", u" 7.5",
                 ErrorKind::SeparateParts},
        KindCase{"QuotientApart", u" 6.4", u":", u" 4", u"1.1", u" 1.6", ErrorKind::SeparateParts},
        // Was "ошибка в одной цифре".
        KindCase{"QuotientApartLikeOneDigit", u" 7.5", u":", u" 5", u"1.1", u" 1.5",
                 ErrorKind::SeparateParts},
        KindCase{"QuotientOfBothParts", u" 6.4", u":", u" 1.2", u"6.2", u" 5.33333333333333",
                 ErrorKind::SeparateParts},
        // The whole part divides evenly: the long division itself, cut short.
        KindCase{"EvenWholePartIsCutShort", u" 4.7", u":", u" 2", u"2.3", u" 2.35",
                 ErrorKind::CutOrRounded}),
    test::byName);

// In each column the smaller digit is taken from the larger, whichever number it stands in. 52.3 -
// 7.8 gives 5, 7 - 2 = 5 and 8 - 3 = 5, hence 55.5; 4.52 - 1.38 gives 3, 2 and 8 - 2 = 6, hence
// 3.26. An empty place counts as 0, so 5 - 2.7 ends in 7. 54.5 differs from this: there the units
// were borrowed for properly, 12 - 1 - 7 = 4, and only the tens kept their 5.
INSTANTIATE_TEST_SUITE_P(
    SubtractionWithoutBorrowing, ErrorKindRule,
    testing::Values(KindCase{"SmallerFromLargerInTenths", u" 5.3", u"-", u" 2.7", u"3.4", u" 2.6",
                             ErrorKind::SubtractionWithoutBorrowing},
                    KindCase{"FromAWholeNumber", u" 5", u"-", u" 2.7", u"3.7", u" 2.3",
                             ErrorKind::SubtractionWithoutBorrowing},
                    KindCase{"InTwoColumns", u" 52.3", u"-", u" 7.8", u"55.5", u" 44.5",
                             ErrorKind::SubtractionWithoutBorrowing},
                    KindCase{"InTheHundredths", u" 4.52", u"-", u" 1.38", u"3.26", u" 3.14",
                             ErrorKind::SubtractionWithoutBorrowing},
                    // Borrowed from a column that was left as it was: one place off.
                    KindCase{"BorrowNotTakenOff", u" 52.3", u"-", u" 7.8", u"54.5", u" 44.5",
                             ErrorKind::CarryError},
                    KindCase{"OnlyInASubtraction", u" 5.3", u"+", u" 2.7", u"3.4", u" 8",
                             ErrorKind::Other}),
    test::byName);

// The answer is the exact result of another operation on the same operands: 3.5 * 2 = 7, 10 - 4 =
// 6, 1.5 + 2.5 = 4. The operands of a new row have to be picked so that no earlier rule fits the
// same number.
INSTANTIATE_TEST_SUITE_P(MixedOperation, ErrorKindRule,
                         testing::Values(KindCase{"MultipliedInsteadOfAdded", u" 3.5", u"+", u" 2",
                                                  u"7", u" 5.5", ErrorKind::MixedOperation},
                                         KindCase{"SubtractedInsteadOfDivided", u" 10", u":", u" 4",
                                                  u"6", u" 2.5", ErrorKind::MixedOperation},
                                         KindCase{"AddedInsteadOfMultiplied", u" 1.5", u"*",
                                                  u" 2.5", u"4", u" 3.75",
                                                  ErrorKind::MixedOperation}),
                         test::byName);

// The digits are right and only the point differs; the shift tells how it got there. 125 * 15 =
// 1875 needs three decimals: two, the larger count of the factors, is CountedAsInAddition; one is
// CountedForOneFactor; none is LeftOut; four fits no way and stays Unclear. With one decimal in
// each factor, as in 1.5 * 2.5, the first two ways coincide and CountedAsInAddition is expected.
// 4.8 : .4 worked as 4.8 : 4 gives 1.2.
INSTANTIATE_TEST_SUITE_P(
    MisplacedPoint, ErrorKindRule,
    testing::Values(KindCase{"PointTooFarRight", u" 123.456", u"+", u" 78.9", u"2023.56",
                             u" 202.356", ErrorKind::MisplacedPoint},
                    KindCase{"ProductCountedAsInAddition", u" 1.5", u"*", u" 2.5", u"37.5",
                             u" 3.75", ErrorKind::MisplacedPoint, PointShift::CountedAsInAddition},
                    KindCase{"ProductOfMoreDecimalsAsInAddition", u" 1.25", u"*", u" 1.5", u"18.75",
                             u" 1.875", ErrorKind::MisplacedPoint, PointShift::CountedAsInAddition},
                    KindCase{"ProductCountedForOneFactor", u" 1.25", u"*", u" 1.5", u"187.5",
                             u" 1.875", ErrorKind::MisplacedPoint, PointShift::CountedForOneFactor},
                    KindCase{"ProductPointLeftOut", u" 1.25", u"*", u" 1.5", u"1875", u" 1.875",
                             ErrorKind::MisplacedPoint, PointShift::LeftOut},
                    KindCase{"QuotientWithoutZeros", u" 1", u":", u" 8", u"125", u" .125",
                             ErrorKind::MisplacedPoint, PointShift::LeftOut},
                    KindCase{"SumPointLeftOut", u" 2.5", u"+", u" 1.25", u"375", u" 3.75",
                             ErrorKind::MisplacedPoint, PointShift::LeftOut},
                    KindCase{"DivisorPointIgnored", u" 4.8", u":", u" .4", u"1.2", u" 12",
                             ErrorKind::MisplacedPoint, PointShift::DivisorPointIgnored},
                    KindCase{"TimesTenAsZerosAfter", u" 3.45", u"*", u" 10", u"3.450", u" 34.5",
                             ErrorKind::MisplacedPoint, PointShift::ZerosWrittenAfter},
                    KindCase{"ProductPointFarOff", u" 1.25", u"*", u" 1.5", u"0.1875", u" 1.875",
                             ErrorKind::MisplacedPoint},
                    // The point moved the way a division moves it.
                    KindCase{"TimesTenMovedTheOtherWay", u" 3.45", u"*", u" 10", u"0.345", u" 34.5",
                             ErrorKind::MixedOperation}),
    test::byName);

// Both ways of shortening count. 1.875 cut to one decimal is 1.8 where rounding would give 1.9,
// and 2 : 3 rounded to two decimals is 0.67 where cutting would give 0.66. TinyQuotientCutShort
// compares an answer in plain digits with a right result in exponent form, so the two cannot be
// matched as texts.
INSTANTIATE_TEST_SUITE_P(
    CutOrRounded, ErrorKindRule,
    testing::Values(KindCase{"QuotientCutShort", u" 10", u":", u" 3", u"3.33", u" 3.33333333333333",
                             ErrorKind::CutOrRounded},
                    KindCase{"QuotientRounded", u" 2", u":", u" 3", u"0.67", u" .666666666666667",
                             ErrorKind::CutOrRounded},
                    KindCase{"ProductCutShort", u" 1.25", u"*", u" 1.5", u"1.8", u" 1.875",
                             ErrorKind::CutOrRounded},
                    // Also a lost carry of a tenth; rounding is the earlier rule.
                    KindCase{"RoundedToWhole", u" 1.45", u"+", u" 1.45", u"3", u" 2.9",
                             ErrorKind::CutOrRounded},
                    KindCase{"TinyQuotientCutShort", u" .001", u":", u" 399.999", u"0.0000025",
                             u" 2.50000625001563E-06", ErrorKind::CutOrRounded},
                    // The last digit left out is a cut, not a slip.
                    KindCase{"LastDigitLeftOut", u" 20.2", u"+", u" 3.25", u"23.4", u" 23.45",
                             ErrorKind::CutOrRounded}),
    test::byName);

// The answer is off by a carry that the working really has. In 123.456 + 78.9 the tenths give 4 +
// 9 = 13 and the 1 for the units is lost, hence 201.356. In 1.58 + 2.47 the hundredths give 15 and
// the tenths stay at 9, hence 3.95. In 90.94 + 9.74 the carry out of the tens is the whole
// hundred, so only 0.68 is left. A carry may also count twice: 1.975 is one tenth above 1.875.
INSTANTIATE_TEST_SUITE_P(CarryError, ErrorKindRule,
                         testing::Values(KindCase{"CarryLost", u" 123.456", u"+", u" 78.9",
                                                  u"201.356", u" 202.356", ErrorKind::CarryError},
                                         KindCase{"BorrowLost", u" 52.3", u"-", u" 7.8", u"54.5",
                                                  u" 44.5", ErrorKind::CarryError},
                                         KindCase{"CarryInDecimals", u" 1.58", u"+", u" 2.47",
                                                  u"3.95", u" 4.05", ErrorKind::CarryError},
                                         KindCase{"CarryInAProduct", u" 1.25", u"*", u" 1.5",
                                                  u"1.975", u" 1.875", ErrorKind::CarryError},
                                         // 100.68 - 100 in doubles misses 0.68 by a rounding.
                                         KindCase{"CarryOutOfTheTopColumnLost", u" 90.94", u"+",
                                                  u" 9.74", u"0.68", u" 100.68",
                                                  ErrorKind::CarryError},
                                         // A place no operand has: a digit written on, not a carry.
                                         KindCase{"PastTheLastPlace", u" 20.2", u"+", u" 3.25",
                                                  u"23.451", u" 23.45", ErrorKind::Slip},
                                         // A quotient has no carry: its digit one off is the
                                         // times table's.
                                         KindCase{"AQuotientDigitOneOff", u" 5.6", u":", u" 7",
                                                  u"0.9", u" .8", ErrorKind::OneDigit}),
                         test::byName);

// A misconception held in earnest is carried out in every place it applies:
// each wrong answer below is the faulty procedure worked in full, at the
// sizes the sheets draw. The last two are one unit off where nothing carries.
INSTANTIATE_TEST_SUITE_P(
    InEveryColumn, ErrorKindRule,
    testing::Values(KindCase{"EveryCarryOfASumDropped", u" 289.56", u"+", u" 134.78", u"313.24",
                             u" 424.34", ErrorKind::CarryError},
                    KindCase{"NoCarryInsideThePartialProducts", u" 48.7", u"*", u" 36", u"1489.2",
                             u" 1753.2", ErrorKind::CarryError},
                    KindCase{"BothZerosOfAQuotientLeftOut", u" 7345.8", u":", u" 2.4", u"36.75",
                             u" 3060.75", ErrorKind::QuotientZero},
                    KindCase{"ZerosOnBothSidesOfThePointLeftOut", u" 8120.4", u":", u" 4", u"23.1",
                             u" 2030.1", ErrorKind::QuotientZero},
                    KindCase{"MultipliersZeroSkippedNextRowShiftedOnce", u" 214.3", u"*", u" 1.05",
                             u"32.145", u" 225.015", ErrorKind::UnshiftedPartialProduct},
                    KindCase{"EmptyPlacesOfTheMinuendCopiedDown", u" 250", u"-", u" 123.456",
                             u"127.456", u" 126.544", ErrorKind::SubtractionWithoutBorrowing},
                    KindCase{"OneUnitOffWhereNothingCarries", u" 123.45", u"+", u" 214.32",
                             u"337.78", u" 337.77", ErrorKind::OneDigit},
                    KindCase{"OneUnitOffWhereNothingIsBorrowed", u" 398.76", u"-", u" 152.34",
                             u"246.43", u" 246.42", ErrorKind::OneDigit}),
    test::byName);

// Carries only where the working has them; a wrong table fact however far
// its carries reach.
INSTANTIATE_TEST_SUITE_P(
    CarriesWhereTheyAre, ErrorKindRule,
    testing::Values(KindCase{"EveryBorrowMadeNoneTakenOff", u" 352.41", u"-", u" 187.56", u"275.95",
                             u" 164.85", ErrorKind::CarryError},
                    KindCase{"OneDigitAColumnInThePartialProducts", u" 48.7", u"*", u" 36",
                             u"289.2", u" 1753.2", ErrorKind::CarryError},
                    KindCase{"PartialProductsSummedWithoutCarries", u" 48.7", u"*", u" 36",
                             u"1653.2", u" 1753.2", ErrorKind::CarryError},
                    KindCase{"OneCarryOfAPartialProductLost", u" 24.6", u"*", u" 3", u"63.8",
                             u" 73.8", ErrorKind::CarryError},
                    KindCase{"CarryOfFiveLostInAPartialProduct", u" 4.7", u"*", u" 8", u"32.6",
                             u" 37.6", ErrorKind::CarryError},
                    KindCase{"ProductOneUnitOffWithNoCarry", u" 2.13", u"*", u" 3", u"7.39",
                             u" 6.39", ErrorKind::OneDigit},
                    KindCase{"OneUnitOffChangingTwoDigits", u" 216.32", u"+", u" 123.45", u"340.77",
                             u" 339.77", ErrorKind::OneDigit},
                    KindCase{"WrongFactChangesTwoDigits", u" 36.8", u"*", u" 7", u"263.6",
                             u" 257.6", ErrorKind::OneDigit},
                    KindCase{"NeighbourFactOfTheTable", u" 7.8", u"*", u" 9", u"71.1", u" 70.2",
                             ErrorKind::OneDigit}),
    test::byName);

// What the child's typing hides: a comma typed with a neighbouring key or
// twice is read as the comma for naming the mistake.
INSTANTIATE_TEST_SUITE_P(
    CommaTypedAmiss, ErrorKindRule,
    testing::Values(KindCase{"KeyOfThePointOnTheRussianLayout", u" 289.56", u"+", u" 134.78",
                             u"313ю24", u" 424.34", ErrorKind::CarryError},
                    KindCase{"KeyOfTheCommaOnTheRussianLayout", u" 8120.4", u":", u" 4", u"23б1",
                             u" 2030.1", ErrorKind::QuotientZero},
                    KindCase{"Slash", u" 250", u"-", u" 123.456", u"127/456", u" 126.544",
                             ErrorKind::SubtractionWithoutBorrowing},
                    KindCase{"Semicolon", u" 123.45", u"+", u" 214.32", u"337;78", u" 337.77",
                             ErrorKind::OneDigit},
                    KindCase{"CommaTwice", u" 5.5", u"+", u" 12.75", u"17..25", u" 18.25",
                             ErrorKind::CarryError},
                    KindCase{"RightDigitsAreStillNoNumber", u" 5.5", u"+", u" 12.75", u"18ю25",
                             u" 18.25", ErrorKind::NotANumber},
                    KindCase{"TwoCommaKeys", u" 5.5", u"+", u" 12.75", u"1ю8б25", u" 18.25",
                             ErrorKind::NotANumber}),
    test::byName);

// The parts apart with the smaller fraction part taken from the larger, as
// a child who reads 0.25 as more than 0.6; below one, right digits with a
// wrong point are the point's mistake.
INSTANTIATE_TEST_SUITE_P(
    PartsApartOtherWays, ErrorKindRule,
    testing::Values(KindCase{"SmallerFractionPartFromLarger", u" 8.6", u"-", u" 3.25", u"5.19",
                             u" 5.35", ErrorKind::SeparateParts},
                    KindCase{"OneDigitEachSideIsWithoutBorrowing", u" 7.3", u"-", u" 2.8", u"5.5",
                             u" 4.5", ErrorKind::SubtractionWithoutBorrowing},
                    KindCase{"FactorsBelowOneGiveThePointsMistake", u" .5", u"*", u" .06", u"0.3",
                             u" .03", ErrorKind::MisplacedPoint, PointShift::CountedAsInAddition}),
    test::byName);

// A slip is one change in the writing of the right digits: two neighbours exchanged (23.54), one
// digit too many (23.455) or one left out (22.356 for 202.356). 25.43 exchanges the 3 and the 5
// across the 4 between them, which is no longer one such change. 234.5 has all digits in order, so
// the point is named first.
INSTANTIATE_TEST_SUITE_P(Slip, ErrorKindRule,
                         testing::Values(KindCase{"NeighboursSwapped", u" 20.2", u"+", u" 3.25",
                                                  u"23.54", u" 23.45", ErrorKind::Slip},
                                         KindCase{"OneDigitTooMany", u" 20.2", u"+", u" 3.25",
                                                  u"23.455", u" 23.45", ErrorKind::Slip},
                                         KindCase{"DigitOfTheWholePartLeftOut", u" 123.456", u"+",
                                                  u" 78.9", u"22.356", u" 202.356",
                                                  ErrorKind::Slip},
                                         KindCase{"WholeDigitsSwapped", u" 7.25", u"*", u" 4",
                                                  u"92", u" 29", ErrorKind::Slip},
                                         KindCase{"SwappedAcrossThePoint", u" 20.2", u"+", u" 3.25",
                                                  u"234.5", u" 23.45", ErrorKind::MisplacedPoint},
                                         KindCase{"TwoDigitsSwappedApart", u" 20.2", u"+", u" 3.25",
                                                  u"25.43", u" 23.45", ErrorKind::Other}),
                         test::byName);

// One digit differs and the rest stand: 27 for 29, or 202.386 for 202.356 with an 8 in the
// hundredths for a 5. 31 for 29 is as near in value as 27, but two digits differ, so nearness
// alone does not make this kind.
INSTANTIATE_TEST_SUITE_P(OneDigit, ErrorKindRule,
                         testing::Values(KindCase{"ProductDigit", u" 7.25", u"*", u" 4", u"27",
                                                  u" 29", ErrorKind::OneDigit},
                                         KindCase{"SumDecimalDigit", u" 123.456", u"+", u" 78.9",
                                                  u"202.386", u" 202.356", ErrorKind::OneDigit},
                                         KindCase{"TwoDigitsOff", u" 7.25", u"*", u" 4", u"31",
                                                  u" 29", ErrorKind::Other}),
                         test::byName);

// The kind left over when no rule holds. 500 shares neither its digits nor its size with 202.356,
// so nothing can be said about how it came about.
INSTANTIATE_TEST_SUITE_P(
    Other, ErrorKindRule,
    testing::Values(
        KindCase{"FarOff", u" 123.456", u"+", u" 78.9", u"500", u" 202.356", ErrorKind::Other},
        // No sheet computes such a number; its digits are not spelt out to
        // be compared, though they would put only the point elsewhere.
        KindCase{"FarExponent", u" 1E+41", u"*", u" 1", u"1", u" 1E+41", ErrorKind::Other}),
    test::byName);

// Wrong answers children give with decimal fractions, as the catalogues of
// their mistakes describe them, each with the kind a maths teacher names and,
// for a misplaced point, the way a teacher says it went. The rules were not
// made from these rows: they are the measure of the rules, so a few may
// disagree, and each that does is listed.
const KindCase kTeacherCases[] = {
    {"PointOfAProductAsInAddition", u" .4", u"*", u" .3", u"1.2", u" .12",
     ErrorKind::MisplacedPoint, PointShift::CountedAsInAddition},
    {"TenthsUnderHundredths", u" 4.5", u"+", u" .25", u"0.7", u" 4.75",
     ErrorKind::MisalignedColumns},
    {"SumFlushRight", u" 2.6", u"+", u" 1.35", u"1.61", u" 3.95", ErrorKind::MisalignedColumns},
    {"TenthsFromAWholeNumber", u" 6", u"-", u" .4", u"2", u" 5.6", ErrorKind::MisalignedColumns},
    {"SmallerTenthFromLarger", u" 7.3", u"-", u" 2.8", u"5.5", u" 4.5",
     ErrorKind::SubtractionWithoutBorrowing},
    {"NothingToBorrowFrom", u" 8", u"-", u" 3.25", u"5.25", u" 4.75",
     ErrorKind::SubtractionWithoutBorrowing},
    {"DividedByTheDivisorsDigits", u" 1.5", u":", u" .5", u"0.3", u" 3", ErrorKind::MisplacedPoint,
     PointShift::DivisorPointIgnored},
    {"DividedBySixForPointSix", u" 4.2", u":", u" .6", u"0.7", u" 7", ErrorKind::MisplacedPoint,
     PointShift::DivisorPointIgnored},
    {"QuotientWithoutItsPoint", u" .6", u":", u" 3", u"2", u" .2", ErrorKind::MisplacedPoint,
     PointShift::LeftOut},
    {"TimesTenAsAZero", u" 2.3", u"*", u" 10", u"2.30", u" 23", ErrorKind::MisplacedPoint,
     PointShift::ZerosWrittenAfter},
    {"ZeroTooManyInAQuotient", u" 12.6", u":", u" 6", u"2.01", u" 2.1", ErrorKind::QuotientZero},
    {"ZeroLostInAQuotient", u" 4.08", u":", u" 4", u"1.2", u" 1.02", ErrorKind::QuotientZero},
    {"FiveByTwo", u" 2", u":", u" 5", u"2.5", u" .4", ErrorKind::SwappedOperands},
    {"FourByPointEight", u" .8", u":", u" 4", u"5", u" .2", ErrorKind::SwappedOperands},
    {"TimesTwoApart", u" 3.5", u"*", u" 2", u"6.10", u" 7", ErrorKind::SeparateParts},
    {"TenthsAddedApart", u" 4.6", u"+", u" 2.7", u"6.13", u" 7.3", ErrorKind::SeparateParts},
    {"HalvesAddedApart", u" .5", u"+", u" .5", u"0.10", u" 1", ErrorKind::SeparateParts},
    {"HalvedApart", u" 9.5", u":", u" 2", u"4.2", u" 4.75", ErrorKind::SeparateParts},
    {"PartialProductsUnderEachOther", u" 2.3", u"*", u" 1.4", u"1.15", u" 3.22",
     ErrorKind::UnshiftedPartialProduct},
    {"ThreeDigitsTimesTwoUnshifted", u" 1.25", u"*", u" 2.1", u"0.375", u" 2.625",
     ErrorKind::UnshiftedPartialProduct},
    {"RemainderAsTheLastDigit", u" 5.3", u":", u" 2", u"2.61", u" 2.65",
     ErrorKind::RemainderAfterPoint},
    {"TwoRemainderOne", u" 9", u":", u" 4", u"2.1", u" 2.25", ErrorKind::RemainderAfterPoint},
    {"AddedInsteadOfMultiplied", u" .6", u"*", u" .2", u"0.8", u" .12", ErrorKind::MixedOperation},
    {"CarryIntoTheUnitsLost", u" 3.75", u"+", u" 2.48", u"5.23", u" 6.23", ErrorKind::CarryError},
    {"BorrowedAcrossAZeroKeptTheUnit", u" 6.02", u"-", u" 1.35", u"5.67", u" 4.67",
     ErrorKind::CarryError},
    {"TwoThirdsCutShort", u" 2", u":", u" 3", u"0.6", u" .666666666666667",
     ErrorKind::CutOrRounded},
    {"ProductRounded", u" 1.7", u"*", u" .3", u"0.5", u" .51", ErrorKind::CutOrRounded},
    {"DecimalsSwappedInWriting", u" 14.36", u"+", u" 2.5", u"16.68", u" 16.86", ErrorKind::Slip},
    {"SevenEightsFiftyFour", u" .7", u"*", u" .8", u"0.54", u" .56", ErrorKind::OneDigit},
    {"SixEightsNine", u" 4.8", u":", u" 6", u"0.9", u" .8", ErrorKind::OneDigit},
};

// Disagreement is expected in small numbers, so a row that differs is printed and counted and does
// not fail the test by itself; only the total is judged at the end.
TEST(ErrorKinds, TeacherAgrees)
{
    // An int here because it is compared with a plain number and handed to RecordProperty, which
    // takes an int or a string.
    int agreeing = 0;
    for (const KindCase& c : kTeacherCases) {
        // Checked before the diagnosis: a wrong right result would count as a disagreement of the
        // rules when the fault is in the row. ASSERT ends the whole test, so a count over a broken
        // table is not judged.
        ASSERT_EQ(checksRightText(c), QString::fromUtf16(c.right)) << c.name;
        // The sign is taken out of the optional unchecked, which holds as long as each row has one
        // of the four signs; checksRightText would silently treat another as an addition.
        const Diagnosis diagnosis =
            diagnoseWrongAnswer({c.first, *operationOfSign(c.sign), c.second, c.answer, c.right});
        // Kind and way of the point must both match. A row that names MisplacedPoint with the
        // wrong shift counts as a disagreement just like a wrong kind.
        if (diagnosis == Diagnosis{c.kind, c.shift})
            ++agreeing;
        else
            std::cout << "teacher disagrees: " << c.name << " is "
                      << testing::PrintToString(diagnosis) << ", not "
                      << testing::PrintToString(Diagnosis{c.kind, c.shift}) << '\n';
    }
    // Pins the size of the table because the bound on the next line is a bare number: 27 of 30 is
    // nine in ten. Whoever adds a row has to change both, or the share asked for shifts unseen.
    EXPECT_EQ(std::size(kTeacherCases), 30u);
    EXPECT_GE(agreeing, 27);
    // Written into the report of the test run, so a fall from 30 to 28 can be seen there although
    // the test still passes.
    RecordProperty("agreeing", agreeing);
}

// Wrong answers worked by hand as a child who holds a misconception works
// them, in every column it applies to, at the sizes the sheets draw, each
// with the kind a maths teacher names. Written apart from the rules and not
// tuned to them: the measure of the rules, so a few may disagree, and each
// that does is listed.
const KindCase kInEveryColumnTeacherCases[] = {
    {"SumOfThreeDecimalsNoCarry", u" 237.48", u"+", u" 81.065", u"218.445", u" 318.545",
     ErrorKind::CarryError},
    {"SumOfTenthsAndHundredthsNoCarry", u" 156.7", u"+", u" 268.45", u"314.15", u" 425.15",
     ErrorKind::CarryError},
    {"SumNoCarryTopColumnWhole", u" 78.96", u"+", u" 45.38", u"113.24", u" 124.34",
     ErrorKind::CarryError},
    {"SumOfOnesEverywhere", u" 309.875", u"+", u" 92.346", u"391.111", u" 402.221",
     ErrorKind::CarryError},
    {"TimesSevenNoCarry", u" 36.8", u"*", u" 7", u"212.6", u" 257.6", ErrorKind::CarryError},
    {"TwoRowsNoCarry", u" 4.56", u"*", u" 23", u"92.78", u" 104.88", ErrorKind::CarryError},
    {"TimesHundredthsNoCarry", u" 27.5", u"*", u" .46", u"10.02", u" 12.65", ErrorKind::CarryError},
    {"TwoZerosOfTheWholePartLeftOut", u" 24120.8", u":", u" 4", u"63.2", u" 6030.2",
     ErrorKind::QuotientZero},
    {"ByADecimalBothZerosLeftOut", u" 1632.48", u":", u" 1.6", u"12.3", u" 1020.3",
     ErrorKind::QuotientZero},
    {"ThreeZerosLeftOut", u" 28014.21", u":", u" 7", u"42.3", u" 4002.03", ErrorKind::QuotientZero},
    {"ZeroOfTheHundredthsSkipped", u" 316.4", u"*", u" 2.05", u"79.1", u" 648.62",
     ErrorKind::UnshiftedPartialProduct},
    {"ZeroOfTheUnitsSkipped", u" 58.7", u"*", u" 30.6", u"211.32", u" 1796.22",
     ErrorKind::UnshiftedPartialProduct},
    {"TwoZerosSkipped", u" 123.4", u"*", u" 1.002", u"1.4808", u" 123.6468",
     ErrorKind::UnshiftedPartialProduct},
    {"HundredthsCopiedFromAWholeNumber", u" 300", u"-", u" 145.72", u"155.72", u" 154.28",
     ErrorKind::SubtractionWithoutBorrowing},
    {"TwoPlacesCopied", u" 84.5", u"-", u" 27.368", u"57.268", u" 57.132",
     ErrorKind::SubtractionWithoutBorrowing},
    {"HundredthsCopiedSmall", u" 16", u"-", u" 9.05", u"7.05", u" 6.95",
     ErrorKind::SubtractionWithoutBorrowing},
    {"EveryBorrowKeptItsUnit", u" 352.41", u"-", u" 187.56", u"275.95", u" 164.85",
     ErrorKind::CarryError},
    {"BorrowsAcrossZerosKept", u" 403.2", u"-", u" 68.75", u"445.55", u" 334.45",
     ErrorKind::CarryError},
    {"LongerFractionPartFirst", u" 25.4", u"-", u" 13.72", u"12.68", u" 11.68",
     ErrorKind::SeparateParts},
    {"QuarterFromSixTenths", u" 8.6", u"-", u" 3.25", u"5.19", u" 5.35", ErrorKind::SeparateParts},
    {"ThreeTenthsUnderEightyFive", u" 47.3", u"-", u" 12.85", u"35.82", u" 34.45",
     ErrorKind::SeparateParts},
    {"TenthsTimesHundredthsApart", u" .8", u"*", u" .05", u"0.4", u" .04",
     ErrorKind::MisplacedPoint, PointShift::CountedAsInAddition},
    {"UnitsOffWithNoCarry", u" 231.06", u"+", u" 145.72", u"377.78", u" 376.78",
     ErrorKind::OneDigit},
    {"TenthsOffWithNoBorrow", u" 368.49", u"-", u" 125.37", u"243.22", u" 243.12",
     ErrorKind::OneDigit},
    {"BorrowOfTheUnitsKept", u" 56.2", u"-", u" 31.8", u"25.4", u" 24.4", ErrorKind::CarryError},
    {"SixSevensFortyEight", u" 36.8", u"*", u" 7", u"263.6", u" 257.6", ErrorKind::OneDigit},
    {"FiveThreesEighteen", u" 4.56", u"*", u" 23", u"105.18", u" 104.88", ErrorKind::OneDigit},
    {"NineEightsAsNineNines", u" 7.8", u"*", u" 9", u"71.1", u" 70.2", ErrorKind::OneDigit},
    {"NoCarryTypedWithTheKeyOfThePoint", u" 237.48", u"+", u" 81.065", u"218ю445", u" 318.545",
     ErrorKind::CarryError},
    {"RightTypedWithTheKeyOfThePoint", u" 237.48", u"+", u" 81.065", u"318ю545", u" 318.545",
     ErrorKind::NotANumber},
    {"ZerosLeftOutTypedWithASlash", u" 1632.48", u":", u" 1.6", u"12/3", u" 1020.3",
     ErrorKind::QuotientZero},
    {"PartsApartTypedWithASemicolon", u" 8.6", u"-", u" 3.25", u"5;19", u" 5.35",
     ErrorKind::SeparateParts},
    {"CommaTwiceOneDigitOff", u" 15.5", u"+", u" 7.3", u"22..6", u" 22.8", ErrorKind::OneDigit},
    {"Letters", u" 15.5", u"+", u" 7.3", u"абв", u" 22.8", ErrorKind::NotANumber},
    {"NoCarryUpToTheHundreds", u" 199.999", u"+", u" .001", u"199.99", u" 200",
     ErrorKind::CarryError},
    {"SumOfHundredthsAndTenthsNoCarry", u" 345.67", u"+", u" 278.9", u"513.57", u" 624.57",
     ErrorKind::CarryError},
    {"TimesEightNoCarry", u" 12.5", u"*", u" 8", u"86", u" 100", ErrorKind::CarryError},
    {"TimesFortySixNoCarry", u" 3.75", u"*", u" 46", u"146.2", u" 172.5", ErrorKind::CarryError},
    {"TwoZerosOfAThousandLeftOut", u" 3015.6", u":", u" 3", u"15.2", u" 1005.2",
     ErrorKind::QuotientZero},
    {"ZeroBeforeThePointLeftOut", u" 49.28", u":", u" .7", u"7.4", u" 70.4",
     ErrorKind::QuotientZero},
    {"ThreeZerosOfTheWholePartLeftOut", u" 60240.3", u":", u" 3", u"28.1", u" 20080.1",
     ErrorKind::QuotientZero},
    {"ZeroWrittenInEveryStep", u" 63.9", u":", u" 3", u"201.3", u" 21.3", ErrorKind::QuotientZero},
    {"ZeroOfTwoAndThreeHundredthsSkipped", u" 405.2", u"*", u" 2.03", u"93.196", u" 822.556",
     ErrorKind::UnshiftedPartialProduct},
    {"HundredthsCopiedUnderAWholeNumber", u" 106", u"-", u" 48.75", u"58.75", u" 57.25",
     ErrorKind::SubtractionWithoutBorrowing},
    {"TwoPlacesCopiedUnderTenths", u" 7.2", u"-", u" 3.456", u"3.856", u" 3.744",
     ErrorKind::SubtractionWithoutBorrowing},
    {"BorrowsAcrossTwoZerosKept", u" 500.1", u"-", u" 236.85", u"374.35", u" 263.25",
     ErrorKind::CarryError},
    {"ThreeTenthsUnderFortySeven", u" 12.3", u"-", u" 5.47", u"7.44", u" 6.83",
     ErrorKind::SeparateParts},
    {"TenthsTimesThousandthsApart", u" .4", u"*", u" .015", u"0.6", u" .006",
     ErrorKind::MisplacedPoint},
    {"TenthsOffWithNoCarry", u" 102.35", u"+", u" 41.2", u"143.65", u" 143.55",
     ErrorKind::OneDigit},
    {"UnitsOffWithNoBorrow", u" 287.6", u"-", u" 143.2", u"145.4", u" 144.4", ErrorKind::OneDigit},
    {"BorrowOfTheTenthsKept", u" 287.6", u"-", u" 143.8", u"144.8", u" 143.8",
     ErrorKind::CarryError},
    {"EightEightsForSevenEights", u" 3.47", u"*", u" 8", u"27.84", u" 27.76", ErrorKind::OneDigit},
    {"CarryOfThreeLost", u" 6.8", u"*", u" 4", u"24.2", u" 27.2", ErrorKind::CarryError},
    {"ProductOffWithNoCarry", u" 3.12", u"*", u" 2", u"6.34", u" 6.24", ErrorKind::OneDigit},
    {"NoCarryTypedWithTheKeyOfTheComma", u" 3.75", u"*", u" 46", u"146б2", u" 172.5",
     ErrorKind::CarryError},
    {"RightWithAPointKeyAtTheEnd", u" 12.5", u"*", u" 8", u"100ю", u" 100", ErrorKind::NotANumber},
};

// Judged by share and not by a fixed count, so rows can be added without touching the bound. With
// the 56 rows above, agreeing * 10 must reach 504: 51 rows give 510 and pass, 50 give 500 and
// fail, so five may disagree.
TEST(ErrorKinds, TeacherAgreesInEveryColumn)
{
    // Of type size_t so that the comparison with std::size at the end does not mix signed and
    // unsigned numbers.
    std::size_t agreeing = 0;
    for (const KindCase& c : kInEveryColumnTeacherCases) {
        // As in the first measure, the row has to prove its own right result before the rules are
        // measured by it; a mistyped row stops the test and is named.
        ASSERT_EQ(checksRightText(c), QString::fromUtf16(c.right)) << c.name;
        const Diagnosis diagnosis =
            diagnoseWrongAnswer({c.first, *operationOfSign(c.sign), c.second, c.answer, c.right});
        // The rows typed with a wrong key for the comma are compared the same way, so they measure
        // the reading of the answer along with the rules.
        if (diagnosis == Diagnosis{c.kind, c.shift})
            ++agreeing;
        else
            std::cout << "teacher disagrees: " << c.name << " is "
                      << testing::PrintToString(diagnosis) << ", not "
                      << testing::PrintToString(Diagnosis{c.kind, c.shift}) << '\n';
    }
    // At least nine in ten.
    EXPECT_GE(agreeing * 10, std::size(kInEveryColumnTeacherCases) * 9);
    // RecordProperty has no overload for size_t, hence the cast; the count is bounded by the table
    // and fits an int.
    RecordProperty("agreeing", static_cast<int>(agreeing));
}

// Fixes the text that the row TinyQuotientCutShort uses as its right result. A quotient this small
// is written with an exponent, fifteen significant digits and still the leading blank; if
// plainForm changed any of these, this test would tell it apart from a change in the rules.
TEST(ErrorKinds, TinyQuotientIsWrittenAsTheTableHasIt)
{
    EXPECT_EQ(plainForm(0.001 / 399.999), QStringView(u" 2.50000625001563E-06"));
}

// A new kind needs its enumerator, its row in the table at the same position and a name of its
// own; this test fails if one of them is forgotten or put in the wrong order.
TEST(ErrorKinds, TableHoldsEveryKindOnceWithNameAndAdvice)
{
    // A set, so that two kinds with the same name collapse into one entry and show in the count
    // below.
    std::set<QString> names;
    for (std::size_t i = 0; i < errorKinds().size(); ++i) {
        const ErrorKindInfo& info = errorKinds()[i];
        // The position of a row must equal the value of its enumerator. Inserting a kind in the
        // middle of the enum without moving the rows is caught here.
        EXPECT_EQ(static_cast<std::size_t>(info.kind), i);
        // Compares addresses: errorKindInfo has to return the row of the table itself, not a copy
        // or another row with equal texts.
        EXPECT_EQ(&errorKindInfo(info.kind), &info);
        EXPECT_FALSE(QStringView(info.advice).isEmpty());
        names.insert(QString::fromUtf16(info.name));
    }
    // Holds only if the table has no fewer rows than there are kinds and enough of their names
    // differ. With one row for each kind, that means no name is used twice.
    EXPECT_EQ(names.size(), kErrorKindCount);
}

// The names as the parent reads them, letter for letter.
TEST(ErrorKinds, NamesOfTheProcedures)
{
    // Ten of the kinds are listed, not the whole table, so a kind missing here may change its name
    // without this test noticing. The texts are repeated on purpose: taking them from the table
    // would compare it with itself.
    const std::pair<ErrorKind, std::u16string_view> names[] = {
        {ErrorKind::SwappedOperands, u"делимое и делитель переставлены"},
        {ErrorKind::QuotientZero, u"ноль в частном пропущен или лишний"},
        {ErrorKind::RemainderAfterPoint, u"остаток записан после запятой"},
        {ErrorKind::UnshiftedPartialProduct, u"неполное произведение не сдвинуто"},
        {ErrorKind::MisalignedColumns, u"разряды не выровнены по запятой"},
        {ErrorKind::SeparateParts, u"целая и дробная части отдельно"},
        {ErrorKind::SubtractionWithoutBorrowing, u"вычитание без заёма"},
        {ErrorKind::MisplacedPoint, u"запятая не на месте"},
        {ErrorKind::Slip, u"описка: цифры переставлены, пропущены или лишние"},
        {ErrorKind::Other, u"другая ошибка"},
    };
    // Both sides are views, so the letters are compared; the name in the table is a bare pointer,
    // and comparing pointers would say nothing about the text.
    for (const auto& [kind, name] : names)
        EXPECT_EQ(std::u16string_view(errorKindInfo(kind).name), name);
}

// Every way of the point has a line of its own; where the way is not known,
// and for every other kind, the kind's own advice stands.
TEST(ErrorKinds, AdviceOfAMisplacedPointSaysWhichWayItWent)
{
    // Wraps the advice in a view because comparing and ordering raw pointers would go by address.
    // The view does not own the text, which is fine for text that stays in the table.
    const auto kindAdvice = [](ErrorKind kind) {
        return std::u16string_view(errorKindInfo(kind).advice);
    };
    // Starts with the general advice already inside, so a shift whose line merely repeats it fails
    // the insert below just as one that repeats another shift.
    std::set<std::u16string_view> lines{kindAdvice(ErrorKind::MisplacedPoint)};
    // Runs through the numbers from 0 up to kPointShiftCount, which covers the enum as long as its
    // values follow each other without a gap and the constant grows with them.
    for (std::size_t i = 0; i < kPointShiftCount; ++i) {
        const auto shift = static_cast<PointShift>(i);
        // The shift goes in together with the kind, as a diagnosis holds them; this call and the
        // one for CarryError below differ in the kind alone.
        const std::u16string_view line = adviceFor({ErrorKind::MisplacedPoint, shift});
        EXPECT_FALSE(line.empty());
        // Unclear is the one shift that must not bring a line of its own; it gives back the
        // general advice, which the set already holds, so it is compared and not inserted.
        if (shift == PointShift::Unclear)
            EXPECT_EQ(line, kindAdvice(ErrorKind::MisplacedPoint));
        else
            EXPECT_TRUE(lines.insert(line).second) << "shift " << i;
        // The shift has no meaning for another kind. CarryError stands for those here, and with
        // each shift in turn its advice must stay the same.
        EXPECT_EQ(std::u16string_view(adviceFor({ErrorKind::CarryError, shift})),
                  kindAdvice(ErrorKind::CarryError));
    }
    // The general advice is one entry and every shift but Unclear adds one, which makes exactly
    // kPointShiftCount. A smaller number means two ways share a line.
    EXPECT_EQ(lines.size(), kPointShiftCount);
    // Being different is not enough: the lines could be attached to the wrong shifts and still all
    // differ. This looks for the Russian words for "as in addition" in the line of
    // CountedAsInAddition; npos would mean they are not there.
    EXPECT_NE(
        std::u16string_view(adviceFor({ErrorKind::MisplacedPoint, PointShift::CountedAsInAddition}))
            .find(u"как при сложении"),
        std::u16string_view::npos);
}

} // namespace
} // namespace cifernok
