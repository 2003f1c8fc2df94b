// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/weekly_errors.h"

#include "records/report_runs.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// 123.456 + 78.9 is 202.356; the answer 201.356 lacks the one carried from the tenths, where 4 + 9
// makes 13. This constant and the dashes must stay above kCases, whose initializers call runOn and
// so read both during static initialization.
const QString kCarryLost = u"123.456    + 78.9     201.356        202.356"_s;
const QString kDashes = QString(50, u'-');

// A start on the day the record's text names, with wrong wrong answers on
// the addition sheet, as the report window shows it.
QString runOn(const QString& day, int wrong)
{
    // The empty strings become blank lines around the start line once joined. With wrong at 0 the
    // run still has its start and exit lines, which is how a start without mistakes is made.
    QStringList lines{QString(), u"Запуск программы  "_s + day + u" в 10:00:00"_s, QString()};
    for (int i = 0; i < wrong; ++i)
        lines << kCarryLost;
    lines << QString() << u"Выход из программы в 10:20:00"_s << QString() << kDashes;
    // join puts line breaks only between the lines; the last one, added here, lets a case append
    // one run to another with +.
    return lines.join(u'\n') + u'\n';
}

// A Wednesday: its week runs from Monday 4 to Sunday 10 January, and the
// first of the twelve from Monday 19 October.
const QDate kToday(2027, 1, 6);

struct WeekCount
{
    int week; // 0 for the oldest of the twelve
    qsizetype starts;
    qsizetype wrong;
};

struct TrendCase
{
    const char* name;
    QString text;
    std::vector<WeekCount> counted; // every other week counts nothing
};

// Weeks are counted in steps of 7 days from 19 October: 1 and 2 December fall in week 6, from 30
// November to 6 December, giving 2 starts and 2 + 1 = 3 wrong answers. 7 January lies in week 11
// by the calendar yet counts nothing, being after kToday.
const TrendCase kCases[] = {
    {"nothing", QString(), {}},
    {"first day of the oldest week", runOn(u"19 октября 2026 г."_s, 2), {{0, 1, 2}}},
    {"the day before it is too old", runOn(u"18 октября 2026 г."_s, 2), {}},
    {"today", runOn(u"6 января 2027 г."_s, 1), {{11, 1, 1}}},
    {"later this week is in the future", runOn(u"7 января 2027 г."_s, 1), {}},
    {"next year is in the future", runOn(u"1 марта 2028 г."_s, 1), {}},
    {"Monday and Sunday across the New Year are one week",
     runOn(u"28 декабря 2026 г."_s, 1) + runOn(u"3 января 2027 г."_s, 3),
     {{10, 2, 4}}},
    {"a start without mistakes is counted", runOn(u"5 января 2027 г."_s, 0), {{11, 1, 0}}},
    {"records before any start have no date",
     kCarryLost + u'\n' + kDashes + u'\n' + runOn(u"4 января 2027 г."_s, 1),
     {{11, 1, 1}}},
    {"a date that names no day is in no week", runOn(u"31 февраля 2026 г."_s, 2), {}},
    {"runs of many weeks, oldest first",
     runOn(u"20 октября 2026 г."_s, 1) + runOn(u"1 декабря 2026 г."_s, 2) +
         runOn(u"2 декабря 2026 г."_s, 1) + runOn(u"5 января 2027 г."_s, 4),
     {{0, 1, 1}, {6, 2, 3}, {11, 1, 4}}},
};

class ErrorsByWeek : public testing::TestWithParam<TrendCase>
{
};

TEST_P(ErrorsByWeek, CountsEachStartInItsWeekUpToToday)
{
    const TrendCase& c = GetParam();
    const ReportRuns runs = readReportRuns(c.text);
    const std::vector<WeekErrors> weeks = errorsByWeek(runs.runs, kToday);
    // A wrong length ends the test here, before the loop indexes up to kTrendWeeks - 1.
    ASSERT_EQ(weeks.size(), std::size_t(kTrendWeeks));
    for (int i = 0; i < kTrendWeeks; ++i) {
        const WeekErrors& week = weeks[std::size_t(i)];
        // For i = 11 this is 77 days on, Monday 4 January 2027, the week of kToday.
        EXPECT_EQ(week.monday, QDate(2026, 10, 19).addDays(7 * i)) << i;
        EXPECT_EQ(week.sunday, week.monday.addDays(6)) << i;
        // A week the case does not list is still checked, against zeros, so a run counted in the
        // wrong week fails there too.
        WeekCount expected{i, 0, 0};
        for (const WeekCount& counted : c.counted) {
            if (counted.week == i)
                expected = counted;
        }
        EXPECT_EQ(week.starts, expected.starts) << "week " << i;
        EXPECT_EQ(week.wrongAnswers, expected.wrong) << "week " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Trend, ErrorsByWeek, testing::ValuesIn(kCases), test::byName);

// Whatever day of the week it is, its week is the last, from its Monday.
TEST(ErrorsByWeekToday, TheLastWeekHoldsTodayOnEveryDayOfTheWeek)
{
    for (int day = 0; day < 7; ++day) {
        const QDate today = QDate(2027, 1, 4).addDays(day);
        // The start is on the Monday, so it is never later than today as today moves on to Sunday,
        // and must be counted every time.
        const ReportRuns runs = readReportRuns(runOn(u"4 января 2027 г."_s, 1));
        const std::vector<WeekErrors> weeks = errorsByWeek(runs.runs, today);
        ASSERT_EQ(weeks.size(), std::size_t(kTrendWeeks)) << day;
        EXPECT_EQ(weeks.back().monday, QDate(2027, 1, 4)) << day;
        EXPECT_EQ(weeks.back().sunday, QDate(2027, 1, 10)) << day;
        EXPECT_EQ(weeks.back().starts, 1) << day;
    }
}

// A default QDate is invalid. The result is then empty, not a row of weeks with zero counts, even
// though the report holds a dated start.
TEST(ErrorsByWeekToday, NoTodayNoWeeks)
{
    EXPECT_TRUE(
        errorsByWeek(readReportRuns(runOn(u"4 января 2027 г."_s, 1)).runs, QDate()).empty());
}

} // namespace
} // namespace cifernok
