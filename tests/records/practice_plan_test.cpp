// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/practice_plan.h"

#include "support/case_names.h"
#include "support/report_text.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {

// Names the kind in a failure; of this file alone.
static void PrintTo(ErrorKind kind, std::ostream* out)
{
    *out << QString::fromUtf16(errorKindInfo(kind).name).toStdString();
}

namespace {

using test::decemberRun;
using test::PrintTo;
using test::windowWrongLine;

// The arguments are the first operand, the sign, the second operand, the answer typed and the
// right answer. Here 123.456 + 78.9 is 202.356, and the answer is one whole unit short: a lost
// carry.
const QString kCarry =
    windowWrongLine(u"123.456"_s, u"+"_s, u" 78.9"_s, u"201.356"_s, u" 202.356"_s);
// The digits of 1.875 are right, but the point stands one place too far to the right.
const QString kPoint = windowWrongLine(u"1.25"_s, u"*"_s, u" 1.5"_s, u"18.75"_s, u" 1.875"_s);
// The .1 was added to the last digit of 4.15, as if it were .01, which gives 4.16 for 4.25.
const QString kColumns = windowWrongLine(u"4.15"_s, u"+"_s, u" .1"_s, u"4.16"_s, u" 4.25"_s);
const QString kNoAnswer =
    windowWrongLine(u"5.5"_s, u"+"_s, u" 12.75"_s, u"ответ не дан"_s, u" 18.25"_s);
// The right 23.45 with one digit too many at its end.
const QString kSlip = windowWrongLine(u"20.2"_s, u"+"_s, u" 3.25"_s, u"23.451"_s, u" 23.45"_s);
const QString kOneDigit = windowWrongLine(u"5.6"_s, u":"_s, u" 7"_s, u"0.9"_s, u" .8"_s);
const QString kOther = windowWrongLine(u"3"_s, u":"_s, u" 7"_s, u"2"_s, u" .428571428571429"_s);

// The same report line n times over, to reach or just miss a count; the lists are joined with +
// into the lines of one run.
QStringList times(int n, const QString& line)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << line;
    return lines;
}

// The last day of the month, so that a run's day tells its age: the thirty days, today among them,
// go from 2 to 31 December, and a run of 1 December is just outside.
const QDate kToday(2003, 12, 31);

// A report and the kinds that must come out of it, in that order; an empty list means nothing to
// practise.
struct PlanCase
{
    const char* name;
    QString report;
    std::vector<ErrorKind> kinds;
};

class PracticePlan : public testing::TestWithParam<PlanCase>
{
};

TEST_P(PracticePlan, KindsToPractise)
{
    // The vectors are compared element by element, so a wrong order fails as well as a wrong kind.
    EXPECT_EQ(practiceKinds(GetParam().report, kToday), GetParam().kinds);
}

using enum ErrorKind;

// Each case has at least three wrong answers of one kind, so only their day can keep the kind out.
// Lines before any start belong to no day and are not counted.
INSTANTIATE_TEST_SUITE_P(
    Days, PracticePlan,
    testing::Values(PlanCase{"Today", decemberRun(31, times(3, kCarry)), {CarryError}},
                    PlanCase{"TheLastOfThirtyDays", decemberRun(2, times(3, kCarry)), {CarryError}},
                    PlanCase{"ThirtyOneDaysAgo", decemberRun(1, times(3, kCarry)), {}},
                    // Four in all, two of them inside the days.
                    PlanCase{"SpreadOverTheDays",
                             decemberRun(1, {kCarry, kCarry}) + decemberRun(31, {kCarry, kCarry}),
                             {}},
                    PlanCase{"ThreeInsideTheDays",
                             decemberRun(2, {kCarry}) + decemberRun(15, {kCarry}) +
                                 decemberRun(31, {kCarry}),
                             {CarryError}},
                    // A clock set wrong on the day of the run: no day of the thirty.
                    PlanCase{"AfterToday",
                             QString(decemberRun(31, times(3, kCarry)))
                                 .replace(u"31 декабря 2003"_s, u"1 января 2004"_s),
                             {}},
                    PlanCase{"BeforeAnyStart", times(3, kCarry).join(u"\r\n"_s) + u"\r\n"_s, {}}),
    test::byName);

// Three answers of a kind are needed, and they may come from different runs. In
// MostFrequentFirstTwoAtMost the counts are 5, 4 and 3: all reach three, but the third kind is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Counts, PracticePlan,
    testing::Values(PlanCase{"TwoAreNotEnough", decemberRun(30, times(2, kCarry)), {}},
                    PlanCase{"ThreeAreEnough",
                             decemberRun(30, times(2, kCarry)) + decemberRun(31, {kCarry}),
                             {CarryError}},
                    PlanCase{"MostFrequentFirstTwoAtMost",
                             decemberRun(30, times(3, kColumns) + times(4, kCarry)) +
                                 decemberRun(31, times(5, kPoint)),
                             {MisplacedPoint, CarryError}},
                    // Equal counts stand in the rules' order, not in the report's.
                    PlanCase{"TiesInTheRulesOrder",
                             decemberRun(31, times(3, kCarry) + times(3, kPoint)),
                             {MisplacedPoint, CarryError}},
                    PlanCase{"OnlyOneKindComesBack",
                             decemberRun(31, times(3, kPoint) + times(2, kColumns)),
                             {MisplacedPoint}}),
    test::byName);

// The second case guards the order of steps: with counts of 5, 4 and 3, taking the two most
// frequent kinds before leaving out those that cannot be practised would lose the carry error.
INSTANTIATE_TEST_SUITE_P(
    NotAimable, PracticePlan,
    testing::Values(PlanCase{"NoneOfThemCounts",
                             decemberRun(31, times(5, kNoAnswer) + times(3, kSlip) +
                                                 times(3, kOneDigit) + times(3, kOther)),
                             {}},
                    PlanCase{
                        "NorTakesAPlace",
                        decemberRun(31, times(5, kNoAnswer) + times(4, kOther) + times(3, kCarry)),
                        {CarryError}}),
    test::byName);

// This line opens a practice sheet and the next constant closes it; wrong answers between the two
// are not counted.
const QString kPracticeLaidOut = u"Работа над ошибками: ошибка при переносе в 16:02:15"_s;
const QString kPracticeSolved = u"Работа над ошибками выполнена в 16:09:40"_s;

// In the first case three answers fall inside the practice and two after it. Counted together they
// would make five; the two alone are too few.
INSTANTIATE_TEST_SUITE_P(
    PracticeSheets, PracticePlan,
    testing::Values(PlanCase{"PracticeAnswersDoNotCount",
                             decemberRun(31, QStringList{kPracticeLaidOut} + times(3, kCarry) +
                                                 QStringList{kPracticeSolved} + times(2, kCarry)),
                             {}},
                    PlanCase{"NormalSheetsAfterThePractice",
                             decemberRun(31, QStringList{kPracticeLaidOut} + times(5, kPoint) +
                                                 QStringList{kPracticeSolved} + times(3, kCarry)),
                             {CarryError}},
                    // Left unsolved, the practice ends with its run.
                    PlanCase{"UnsolvedPracticeEndsWithTheRun",
                             decemberRun(30, QStringList{kPracticeLaidOut} + times(5, kPoint)) +
                                 decemberRun(31, times(3, kCarry)),
                             {CarryError}}),
    test::byName);

TEST(PracticePlanText, ReadAsTheReportWindowShowsIt)
{
    // Lines ended by LF alone, the first operands' blanks dropped.
    QString text = decemberRun(31, times(3, kColumns));
    // QString::remove drops every CR, which leaves LF as the only line end.
    text.remove(u'\r');
    EXPECT_EQ(practiceKinds(text, kToday), std::vector<ErrorKind>{MisalignedColumns});
    // A report without a line is no error; it gives no kinds.
    EXPECT_TRUE(practiceKinds(u""_s, kToday).empty());
}

// The window splits a practice of two kinds at its comma; its answers still
// stand on the practice sheet.
TEST(PracticePlanText, APracticeOfTwoKindsSplitByTheWindowStillKeepsItsAnswers)
{
    // The opening is spread over two lines, and only the second carries the time. Were it not
    // known as an opening, the three carry errors after it would count too and CarryError would
    // join the result.
    QString text =
        decemberRun(31, QStringList{u"Работа над ошибками: запятая не на месте"_s,
                                    u"ошибка при переносе в 16:02:15"_s} +
                            times(3, kCarry) + QStringList{kPracticeSolved} + times(3, kPoint));
    text.remove(u'\r');
    EXPECT_EQ(practiceKinds(text, kToday), std::vector<ErrorKind>{MisplacedPoint});
}

} // namespace
} // namespace cifernok
