// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_lines.h"
#include "records/report_summary.h"

#include "records_fixture.h"
#include "support/report_text.h"

#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::decemberRun;

const QString kPointMoved = u"123.456    + 78.9     2023.56        202.356"_s;
const QString kPointMovedLeft = u"123.456    + 78.9     20.2356        202.356"_s;
const QString kCarryLost = u"123.456    + 78.9     201.356        202.356"_s;
const QString kCarryLostToo = u"12.5       + 9.7      21.2           22.2"_s;
const QString kBorrowLost = u"52.3       - 7.8      54.5           44.5"_s;
const QString kNoAnswer = u"5.5        + 12.75    ответ не дан   18.25"_s;

QString assignmentLine(const char16_t* kinds)
{
    return u"Задание учителя: "_s + QString::fromUtf16(kinds) + u" в 16:02:12"_s;
}
const QString kAssignmentDone = u"Задание учителя выполнено в 16:06:00"_s;

// One assignment done on the first day with wrong answers of two kinds, the
// sheets' own borrow after it; the next left on the second day and on the
// third, a carry on the sheets between; the last done on the fourth without
// a wrong answer, a carry on the sheets after it.
QString assignedReport()
{
    return decemberRun(1, {assignmentLine(u"ошибка при переносе, запятая не на месте"), kCarryLost,
                           kPointMoved, kCarryLostToo, kAssignmentDone, kBorrowLost}) +
           decemberRun(2, {assignmentLine(u"запятая не на месте"), kPointMoved, kBorrowLost}) +
           decemberRun(3, {kCarryLost}) +
           decemberRun(4, {assignmentLine(u"запятая не на месте"), kNoAnswer, kPointMovedLeft}) +
           decemberRun(5, {assignmentLine(u"ошибка при переносе"), kAssignmentDone, kCarryLost});
}

struct KindRowCase
{
    ErrorKind kind;
    std::optional<Operation> wording;
    qsizetype count;
    std::size_t examples;
    QString newestAnswer;
};

struct AssignmentCase
{
    const char* name;
    bool done;
    qsizetype firstRun;
    qsizetype lastRun;
    std::vector<KindRowCase> kinds;
};

const std::vector<AssignmentCase>& assignmentCases()
{
    static const std::vector<AssignmentCase> cases{
        {"DoneWithTwoKinds",
         true,
         0,
         0,
         {{ErrorKind::CarryError, std::nullopt, 2, 2, u"21,2"_s},
          {ErrorKind::MisplacedPoint, std::nullopt, 1, 1, u"2023,56"_s}}},
        {"UnfinishedOverTwoStarts",
         false,
         1,
         3,
         {{ErrorKind::MisplacedPoint, std::nullopt, 2, 2, u"20,2356"_s},
          {ErrorKind::NoAnswer, std::nullopt, 1, 1, u"ответ не дан"_s},
          {ErrorKind::CarryError, Operation::Subtraction, 1, 1, u"54,5"_s}}},
        {"DoneWithoutWrongAnswers", true, 4, 4, {}},
    };
    return cases;
}

void expectAssignments(const std::vector<AssignmentSummary>& assignments)
{
    const std::vector<AssignmentCase>& cases = assignmentCases();
    ASSERT_EQ(assignments.size(), cases.size());
    for (std::size_t a = 0; a < cases.size(); ++a) {
        const AssignmentCase& expected = cases[a];
        const AssignmentSummary& shown = assignments[a];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(shown.shown.done, expected.done);
        EXPECT_EQ(shown.shown.firstRun, expected.firstRun);
        EXPECT_EQ(shown.shown.lastRun, expected.lastRun);
        ASSERT_EQ(shown.kinds.size(), expected.kinds.size());
        qsizetype percents = 0;
        for (std::size_t k = 0; k < expected.kinds.size(); ++k) {
            const ErrorKindRow& row = shown.kinds[k];
            const KindRowCase& kind = expected.kinds[k];
            EXPECT_EQ(row.kind, kind.kind) << k;
            EXPECT_EQ(row.wording, kind.wording) << k;
            EXPECT_EQ(row.count, kind.count) << k;
            ASSERT_EQ(row.examples.size(), kind.examples) << k;
            EXPECT_EQ(row.examples.front().answer, kind.newestAnswer) << k;
            percents += row.percent;
        }
        EXPECT_EQ(percents, expected.kinds.empty() ? 0 : 100);
    }
}

// Each assignment has its own wrong answers by kind, those of every run it
// took together, newest first.
TEST(AssignmentSummary, EachAssignmentHasItsWrongAnswersByKind)
{
    expectAssignments(summarizeReport(assignedReport()).assignments);
}

// The assignments' wrong answers are listed with them alone: the tables of
// the four sheets count what they counted without them.
TEST(AssignmentSummary, TheSheetsCountTheirOwnWrongAnswersAlone)
{
    const ReportSummary summary = summarizeReport(assignedReport());
    EXPECT_EQ(summary.wrongAnswers, 3);
    qsizetype rows = 0;
    for (const ErrorKindRow& row : summary.allRuns)
        rows += row.count;
    EXPECT_EQ(rows, 3);
    ASSERT_EQ(summary.allRuns.size(), 2u);
    EXPECT_EQ(summary.allRuns[0].kind, ErrorKind::CarryError);
    EXPECT_EQ(summary.allRuns[0].count, 2);
    EXPECT_EQ(summary.allRuns[0].examples.front().answer, u"201,356"_s);
    EXPECT_EQ(summary.practice.wrongAnswers, 0);
    EXPECT_TRUE(summary.practice.kinds.empty());
}

TEST(AssignmentSummary, AReportWithoutAssignmentsHasNone)
{
    EXPECT_TRUE(summarizeReport(decemberRun(1, {kCarryLost, kPointMoved})).assignments.empty());
}

class AssignmentSummaryOfLines : public RecordsTest
{
};

// Read from the report's lines, the examples are found again where they
// stand in the file.
TEST_F(AssignmentSummaryOfLines, TellsWhatTheWholeTextTells)
{
    writeBytes(reportPath(), toWindows1251(assignedReport()));
    const auto lines = std::make_shared<const ReportLines>(ReportLines::read(reportPath()));
    const ReportSummary summary = summarizeReport(lines);
    expectAssignments(summary.assignments);
    ASSERT_FALSE(summary.assignments.empty());
    ASSERT_FALSE(summary.assignments[0].kinds.empty());
    EXPECT_EQ(summary.assignments[0].kinds[0].examples.back().example, u"123,456 + 78,9"_s);
}

} // namespace
} // namespace cifernok
