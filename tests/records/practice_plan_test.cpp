// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/practice_plan.h"

#include "records/report_columns.h"

#include "support/case_names.h"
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

using test::PrintTo;

// A wrong-answer line as the report window shows it: the first operand's
// blank dropped, every column one place to the left.
QString wrong(const QString& first, const QString& sign, const QString& second,
              const QString& answer, const QString& right)
{
    QString line = first.leftJustified(kSignColumn - 2) + sign;
    line = line.leftJustified(kSecondColumn - 2) + second;
    line = line.leftJustified(kAnswerColumn - 2) + answer;
    return line.leftJustified(kRightColumn - 2) + right;
}

const QString kCarry = wrong(u"123.456"_s, u"+"_s, u" 78.9"_s, u"201.356"_s, u" 202.356"_s);
const QString kPoint = wrong(u"1.25"_s, u"*"_s, u" 1.5"_s, u"18.75"_s, u" 1.875"_s);
const QString kColumns = wrong(u"4.15"_s, u"+"_s, u" .1"_s, u"4.16"_s, u" 4.25"_s);
const QString kNoAnswer = wrong(u"5.5"_s, u"+"_s, u" 12.75"_s, u"ответ не дан"_s, u" 18.25"_s);
const QString kSlip = wrong(u"20.2"_s, u"+"_s, u" 3.25"_s, u"23.451"_s, u" 23.45"_s);
const QString kOneDigit = wrong(u"5.6"_s, u":"_s, u" 7"_s, u"0.9"_s, u" .8"_s);
const QString kOther = wrong(u"3"_s, u":"_s, u" 7"_s, u"2"_s, u" .428571428571429"_s);

QStringList times(int n, const QString& line)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << line;
    return lines;
}

// One start of the program on the day of December 2003, its lines between
// the start and the exit, as the file holds them.
QString run(int day, const QStringList& lines)
{
    QString text = u"\r\nЗапуск программы  "_s + QString::number(day) +
                   u" декабря 2003 г. в 16:02:11\r\n\r\n"_s;
    for (const QString& line : lines)
        text += line + u"\r\n"_s;
    return text + u"\r\nВыход из программы в 16:31:50\r\n\r\n"_s + QString(50, u'-') + u"\r\n"_s;
}

const QDate kToday(2003, 12, 31);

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
    EXPECT_EQ(practiceKinds(GetParam().report, kToday), GetParam().kinds);
}

using enum ErrorKind;

INSTANTIATE_TEST_SUITE_P(
    Days, PracticePlan,
    testing::Values(
        PlanCase{"Today", run(31, times(3, kCarry)), {CarryError}},
        PlanCase{"TheLastOfThirtyDays", run(2, times(3, kCarry)), {CarryError}},
        PlanCase{"ThirtyOneDaysAgo", run(1, times(3, kCarry)), {}},
        // Four in all, two of them inside the days.
        PlanCase{"SpreadOverTheDays", run(1, {kCarry, kCarry}) + run(31, {kCarry, kCarry}), {}},
        PlanCase{"ThreeInsideTheDays",
                 run(2, {kCarry}) + run(15, {kCarry}) + run(31, {kCarry}),
                 {CarryError}},
        // A clock set wrong on the day of the run: no day of the thirty.
        PlanCase{
            "AfterToday",
            QString(run(31, times(3, kCarry))).replace(u"31 декабря 2003"_s, u"1 января 2004"_s),
            {}},
        PlanCase{"BeforeAnyStart", times(3, kCarry).join(u"\r\n"_s) + u"\r\n"_s, {}}),
    test::byName);

INSTANTIATE_TEST_SUITE_P(
    Counts, PracticePlan,
    testing::Values(
        PlanCase{"TwoAreNotEnough", run(30, times(2, kCarry)), {}},
        PlanCase{"ThreeAreEnough", run(30, times(2, kCarry)) + run(31, {kCarry}), {CarryError}},
        PlanCase{"MostFrequentFirstTwoAtMost",
                 run(30, times(3, kColumns) + times(4, kCarry)) + run(31, times(5, kPoint)),
                 {MisplacedPoint, CarryError}},
        // Equal counts stand in the rules' order, not in the report's.
        PlanCase{"TiesInTheRulesOrder",
                 run(31, times(3, kCarry) + times(3, kPoint)),
                 {MisplacedPoint, CarryError}},
        PlanCase{"OnlyOneKindComesBack",
                 run(31, times(3, kPoint) + times(2, kColumns)),
                 {MisplacedPoint}}),
    test::byName);

INSTANTIATE_TEST_SUITE_P(
    NotAimable, PracticePlan,
    testing::Values(PlanCase{"NoneOfThemCounts",
                             run(31, times(5, kNoAnswer) + times(3, kSlip) + times(3, kOneDigit) +
                                         times(3, kOther)),
                             {}},
                    PlanCase{"NorTakesAPlace",
                             run(31, times(5, kNoAnswer) + times(4, kOther) + times(3, kCarry)),
                             {CarryError}}),
    test::byName);

const QString kPracticeLaidOut = u"Работа над ошибками: ошибка при переносе в 16:02:15"_s;
const QString kPracticeSolved = u"Работа над ошибками выполнена в 16:09:40"_s;

INSTANTIATE_TEST_SUITE_P(
    PracticeSheets, PracticePlan,
    testing::Values(PlanCase{"PracticeAnswersDoNotCount",
                             run(31, QStringList{kPracticeLaidOut} + times(3, kCarry) +
                                         QStringList{kPracticeSolved} + times(2, kCarry)),
                             {}},
                    PlanCase{"NormalSheetsAfterThePractice",
                             run(31, QStringList{kPracticeLaidOut} + times(5, kPoint) +
                                         QStringList{kPracticeSolved} + times(3, kCarry)),
                             {CarryError}},
                    // Left unsolved, the practice ends with its run.
                    PlanCase{"UnsolvedPracticeEndsWithTheRun",
                             run(30, QStringList{kPracticeLaidOut} + times(5, kPoint)) +
                                 run(31, times(3, kCarry)),
                             {CarryError}}),
    test::byName);

TEST(PracticePlanText, ReadAsTheReportWindowShowsIt)
{
    // Lines ended by LF alone, the first operands' blanks dropped.
    QString text = run(31, times(3, kColumns));
    text.remove(u'\r');
    EXPECT_EQ(practiceKinds(text, kToday), std::vector<ErrorKind>{MisalignedColumns});
    EXPECT_TRUE(practiceKinds(u""_s, kToday).empty());
}

} // namespace
} // namespace cifernok
