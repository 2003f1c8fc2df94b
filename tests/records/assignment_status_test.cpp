// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/assignment_status.h"

#include "support/case_names.h"
#include "support/report_text.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::decemberRun;
using test::PrintTo;

// As the report window shows them.
const QString kCarryLost = u"123.456    + 78.9     201.356        202.356"_s;
// The kinds in this line tell assignments apart: a later start with the same kinds continues one
// left unfinished, while other kinds begin another.
const QString kCarryBegun = u"Задание учителя: ошибка при переносе в 16:02:12"_s;
const QString kOtherBegun = u"Задание учителя: перепутано действие в 16:02:12"_s;
// The seconds are dropped in the status, which shows 16:20.
const QString kDone = u"Задание учителя выполнено в 16:20:05"_s;

struct StatusCase
{
    const char* name;
    QString report;
    int givenDay; // of December 2003, at 9:00 three hours east of UTC; 0: none written
    const char16_t* status;
};

// With two starts, one mistake on the 3rd and two before the done line on the 4th make 3; the one
// after that line is not counted. A file given on the 2nd is older than the start on the 3rd, so
// the report decides. One given on the 5th is newer than anything shown, so the status is back to
// not begun.
const StatusCase kStatusCases[] = {
    {"nothing given and nothing shown", decemberRun(3, {kCarryLost}), 0, u"—"},
    {"written and not shown", decemberRun(3, {kCarryLost}), 2, u"не начато"},
    {"an empty report, written", QString(), 2, u"не начато"},
    {"begun and left", decemberRun(3, {kCarryBegun, kCarryLost}), 0, u"начато, не выполнено"},
    {"begun, the file deleted since", decemberRun(3, {kCarryBegun}), 0, u"начато, не выполнено"},
    {"done at once", decemberRun(3, {kCarryBegun, kCarryLost, kDone}), 2,
     u"выполнено 03.12 в 16:20, ошибок 1"},
    {"done at its second start, the mistakes of both",
     decemberRun(3, {kCarryBegun, kCarryLost}) +
         decemberRun(4, {kCarryBegun, kCarryLost, kCarryLost, kDone, kCarryLost}),
     0, u"выполнено 04.12 в 16:20, ошибок 3"},
    {"an older one done is not this one's",
     decemberRun(2, {kCarryBegun, kCarryLost, kDone}) + decemberRun(3, {kCarryBegun, kDone}), 0,
     u"выполнено 03.12 в 16:20, ошибок 0"},
    {"other kinds left before are another one's",
     decemberRun(2, {kOtherBegun, kCarryLost}) + decemberRun(3, {kCarryBegun, kDone}), 0,
     u"выполнено 03.12 в 16:20, ошибок 0"},
    {"runs without it since change nothing",
     decemberRun(3, {kCarryBegun, kDone}) + decemberRun(4, {kCarryLost}), 0,
     u"выполнено 03.12 в 16:20, ошибок 0"},
    {"a new one written since the last was done", decemberRun(3, {kCarryBegun, kCarryLost, kDone}),
     5, u"не начато"},
    {"a new one written since the last was left", decemberRun(3, {kCarryBegun}), 5, u"не начато"},
};

class AssignmentStatus : public testing::TestWithParam<StatusCase>
{
};

TEST_P(AssignmentStatus, IsTheNewestAssignmentsAsTheCopyShowsIt)
{
    const StatusCase& c = GetParam();
    const ReportRuns read = readReportRuns(c.report);
    // Stays empty for day 0, which stands for no assignment file.
    std::optional<QDateTime> given;
    if (c.givenDay > 0)
        given = QDateTime(QDate(2003, 12, c.givenDay), QTime(9, 0), QTimeZone(3 * 3600));
    EXPECT_EQ(assignmentStatusText(newestAssignment(read.runs), given),
              QString::fromUtf16(c.status));
}

INSTANTIATE_TEST_SUITE_P(Overview, AssignmentStatus, testing::ValuesIn(kStatusCases), test::byName);

// One assignment over two runs: the start comes from the 3rd, the completion from the 4th, and the
// only mistake from the run that was left.
TEST(AssignmentShownTest, BegunWhenItsFirstSheetWasLaidOut)
{
    const ReportRuns read = readReportRuns(decemberRun(3, {kCarryBegun, kCarryLost}) +
                                           decemberRun(4, {kCarryBegun, kDone}));
    const std::optional<AssignmentShown> shown = newestAssignment(read.runs);
    // Stops the test here, since the checks below dereference the optional.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->begun, QDateTime(QDate(2003, 12, 3), QTime(16, 2, 12)));
    EXPECT_TRUE(shown->done);
    EXPECT_EQ(shown->doneDate, QDate(2003, 12, 4));
    EXPECT_EQ(shown->wrongAnswers, 1);
}

} // namespace
} // namespace cifernok
