// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/error_kind.h"
#include "engine/number_text.h"

#include "support/case_names.h"
#include <gtest/gtest.h>
#include <set>

namespace cifernok {
namespace {

using test::PrintTo;

// One wrong row as AnswerCheck hands it to the report: operands and right
// result in plain form with their blank, the answer as typed.
struct KindCase
{
    const char* name;
    const char16_t* first;
    const char16_t* sign;
    const char16_t* second;
    const char16_t* answer;
    const char16_t* right;
    ErrorKind kind;
};

class ErrorKindRule : public testing::TestWithParam<KindCase>
{
};

TEST_P(ErrorKindRule, FirstRuleThatHoldsNamesTheKind)
{
    const KindCase& c = GetParam();
    const std::optional<Operation> operation = operationOfSign(c.sign);
    ASSERT_TRUE(operation);
    EXPECT_EQ(classifyWrongAnswer({c.first, *operation, c.second, c.answer, c.right}), c.kind);
}

// A hand-edited report may hold tabs where the program wrote blanks; the line
// is still read, and its numbers read as readNumber reads them.
QString tabbed(const char16_t* number)
{
    QString text = QString::fromUtf16(number);
    if (text.startsWith(u' '))
        text[0] = u'\t';
    return text + u'\t';
}

TEST_P(ErrorKindRule, TabsAroundTheNumbersReadAsBlanks)
{
    const KindCase& c = GetParam();
    const std::optional<Operation> operation = operationOfSign(c.sign);
    ASSERT_TRUE(operation);
    const QString first = tabbed(c.first);
    const QString second = tabbed(c.second);
    const QString right = tabbed(c.right);
    EXPECT_EQ(classifyWrongAnswer({first, *operation, second, c.answer, right}), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ErrorKindRule,
    testing::Values(
        KindCase{"EmptyBox", u" 5.5", u"+", u" 12.75", u"ответ не дан", u" 18.25",
                 ErrorKind::NoAnswer},
        KindCase{"TwoPoints", u" 12.5", u"-", u" 3.25", u"9.2.5", u" 9.25", ErrorKind::NotANumber},
        KindCase{"Word", u" 12.5", u"-", u" 3.25", u"девять", u" 9.25", ErrorKind::NotANumber},
        KindCase{"MinusSign", u" 3.25", u"-", u" 1", u"-2.25", u" 2.25", ErrorKind::NotANumber},
        KindCase{"BlankInside", u" 3.25", u"+", u" 9", u"1 2.5", u" 12.25", ErrorKind::NotANumber},
        KindCase{"PointTooFarRight", u" 123.456", u"+", u" 78.9", u"2023.56", u" 202.356",
                 ErrorKind::MisplacedPoint},
        KindCase{"ProductPointTooFarRight", u" 1.5", u"*", u" 2.5", u"37.5", u" 3.75",
                 ErrorKind::MisplacedPoint},
        KindCase{"QuotientWithoutZeros", u" 1", u":", u" 8", u"125", u" .125",
                 ErrorKind::MisplacedPoint},
        KindCase{"AddedFlushRight", u" 4.15", u"+", u" .1", u"4.16", u" 4.25",
                 ErrorKind::MisalignedColumns},
        KindCase{"SubtractedFlushRight", u" 12", u"-", u" .1", u"11", u" 11.9",
                 ErrorKind::MisalignedColumns},
        KindCase{"FlushRightPointAfterSecond", u" 2.5", u"+", u" 1.25", u"1.5", u" 3.75",
                 ErrorKind::MisalignedColumns},
        KindCase{"MultipliedInsteadOfAdded", u" 3.5", u"+", u" 2", u"7", u" 5.5",
                 ErrorKind::MixedOperation},
        KindCase{"SubtractedInsteadOfDivided", u" 10", u":", u" 4", u"6", u" 2.5",
                 ErrorKind::MixedOperation},
        KindCase{"DividedTheOtherWay", u" 2", u":", u" 8", u"4", u" .25",
                 ErrorKind::MixedOperation},
        KindCase{"QuotientCutShort", u" 10", u":", u" 3", u"3.33", u" 3.33333333333333",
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
        KindCase{"CarryLost", u" 123.456", u"+", u" 78.9", u"201.356", u" 202.356",
                 ErrorKind::CarryError},
        KindCase{"BorrowLost", u" 52.3", u"-", u" 7.8", u"54.5", u" 44.5", ErrorKind::CarryError},
        KindCase{"CarryInDecimals", u" 1.58", u"+", u" 2.47", u"3.95", u" 4.05",
                 ErrorKind::CarryError},
        KindCase{"ProductDigit", u" 7.25", u"*", u" 4", u"27", u" 29", ErrorKind::OneDigit},
        KindCase{"SumDecimalDigit", u" 123.456", u"+", u" 78.9", u"202.386", u" 202.356",
                 ErrorKind::OneDigit},
        KindCase{"FarOff", u" 123.456", u"+", u" 78.9", u"500", u" 202.356", ErrorKind::Other},
        KindCase{"TwoDigitsOff", u" 7.25", u"*", u" 4", u"31", u" 29", ErrorKind::Other},
        // No sheet computes such a number; its digits are not spelt out to
        // be compared, though they would put only the point elsewhere.
        KindCase{"FarExponent", u" 1E+41", u"*", u" 1", u"1", u" 1E+41", ErrorKind::Other}));

TEST(ErrorKinds, TinyQuotientIsWrittenAsTheTableHasIt)
{
    EXPECT_EQ(plainForm(0.001 / 399.999), QStringView(u" 2.50000625001563E-06"));
}

TEST(ErrorKinds, TableHoldsEveryKindOnceWithNameAndAdvice)
{
    std::set<QString> names;
    for (std::size_t i = 0; i < errorKinds().size(); ++i) {
        const ErrorKindInfo& info = errorKinds()[i];
        EXPECT_EQ(static_cast<std::size_t>(info.kind), i);
        EXPECT_EQ(&errorKindInfo(info.kind), &info);
        EXPECT_FALSE(QStringView(info.advice).isEmpty());
        names.insert(QString::fromUtf16(info.name));
    }
    EXPECT_EQ(names.size(), kErrorKindCount);
    EXPECT_EQ(QStringView(errorKindInfo(ErrorKind::MisalignedColumns).name),
              QStringView(u"разряды не выровнены по запятой"));
}

} // namespace
} // namespace cifernok
