// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/attention.h"

#include "oversight/class_roster.h"

#include "support/case_names.h"

#include <functional>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::PrintTo;

// Runs a table of cases through the rules that find why a child needs attention and through the
// wording of those reasons. Each case changes the row from busyChild(), which gives no reason by
// itself; the test body then passes the row to attentionReasons() and the reasons found to
// attentionText(). Both results are compared with the case. The moment of reading is fixed here,
// so a case can stand exactly on a bound, such as seven days, or one minute past it.
const QDateTime kNow(QDate(2027, 1, 3), QTime(10, 0));

// A child who started an hour ago, made few mistakes and used nothing
// else: the row a case changes.
ChildRow busyChild()
{
    ChildRow row;
    row.folder = u"Оля (pc1)"_s;
    row.name = u"Оля"_s;
    row.computer = u"pc1"_s;
    // 9:00 on the day of reading, with the copy at 9:30: both lie in the past, so neither the
    // seven days nor the clock gives a reason.
    row.lastStart = kNow.addSecs(-3600);
    row.starts = 4;
    row.startsLastWeek = 2;
    row.commonKindLastMonth = ErrorKind::CarryError;
    // One below the bound, so a case that raises this field alone to kRepeatedKindCount gets
    // RepeatedKind and nothing else.
    row.commonKindLastMonthCount = kRepeatedKindCount - 1;
    row.lastCopy = kNow.addSecs(-1800);
    return row;
}

struct AttentionCase
{
    const char* name;
    // Works on the row in place: a case may set one field or put a wholly new row in its stead.
    std::function<void(ChildRow&)> change;
    // Compared as a vector, so the order counts as well as the reasons.
    std::vector<AttentionReason> reasons;
    QString text;
};

class AttentionRule : public ::testing::TestWithParam<AttentionCase>
{
};

TEST_P(AttentionRule, GivesItsReasonsInWords)
{
    const AttentionCase& c = GetParam();
    ChildRow row = busyChild();
    c.change(row);
    const std::vector<AttentionReason> reasons = attentionReasons(row, kNow);
    EXPECT_EQ(reasons, c.reasons);
    // The text is made from the reasons just found, not from the expected ones, so a failure above
    // may bring a second one here.
    EXPECT_EQ(attentionText(row, reasons), c.text);
}

using enum AttentionReason;

// The bound of seven days is tried from both sides: exactly seven days gives nothing, 60 seconds
// more gives Quiet. A reason's text begins with a capital only when it comes first, hence
// «Калькулятор: 2» alone but «калькулятор: 1» in a list.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttentionRule,
    ::testing::Values(
        AttentionCase{"none", [](ChildRow&) {}, {}, QString()},
        AttentionCase{"quiet_for_more_than_seven_days",
                      [](ChildRow& row) { row.lastStart = kNow.addDays(-7).addSecs(-60); },
                      {Quiet},
                      u"Нет запусков за 7 дней"_s},
        AttentionCase{"a_start_seven_days_ago_to_the_minute_is_recent",
                      [](ChildRow& row) { row.lastStart = kNow.addDays(-7); },
                      {},
                      QString()},
        AttentionCase{"never_started",
                      [](ChildRow& row) { row.lastStart = QDateTime(); },
                      {Quiet},
                      u"Нет запусков за 7 дней"_s},
        AttentionCase{"a_kind_three_times",
                      [](ChildRow& row) { row.commonKindLastMonthCount = kRepeatedKindCount; },
                      {RepeatedKind},
                      u"«ошибка при переносе» 3 раза за 30 дней"_s},
        AttentionCase{"a_kind_many_times",
                      [](ChildRow& row) { row.commonKindLastMonthCount = 25; },
                      {RepeatedKind},
                      u"«ошибка при переносе» 25 раз за 30 дней"_s},
        AttentionCase{"the_calculator",
                      [](ChildRow& row) { row.calculatorLastMonth = 2; },
                      {Calculator},
                      u"Калькулятор: 2"_s},
        AttentionCase{"fast_stages",
                      [](ChildRow& row) { row.fastStagesLastMonth = 1; },
                      {FastStages},
                      u"Быстрые этапы: 1"_s},
        AttentionCase{"a_start_in_the_future",
                      [](ChildRow& row) {
                          // A start still to come is no recent start: Quiet is expected together
                          // with WrongClock.
                          row.lastStart = kNow.addDays(45);
                          // Set by hand, as no copy is read here that could set it.
                          row.clockAhead = true;
                      },
                      {Quiet, WrongClock},
                      u"Нет запусков за 7 дней; часы на компьютере ученика, похоже, неверны"_s},
        AttentionCase{"a_copy_a_day_and_more_ahead",
                      [](ChildRow& row) {
                          // One day and one minute ahead. The last start stays an hour ago, so
                          // WrongClock comes without Quiet.
                          row.lastCopy = kNow.addDays(1).addSecs(60);
                          row.clockAhead = true;
                      },
                      {WrongClock},
                      u"Часы на компьютере ученика, похоже, неверны"_s},
        // The reading of the copy tells how far ahead is a wrong clock.
        AttentionCase{"a_copy_within_a_day_ahead_is_a_clock_a_little_off",
                      [](ChildRow& row) { row.lastCopy = kNow.addSecs(3600); },
                      {},
                      QString()},
        AttentionCase{"several_in_their_order",
                      [](ChildRow& row) {
                          row.lastStart = kNow.addDays(-20);
                          row.commonKindLastMonthCount = 4;
                          row.calculatorLastMonth = 1;
                          row.fastStagesLastMonth = 3;
                      },
                      {Quiet, RepeatedKind, Calculator, FastStages},
                      u"Нет запусков за 7 дней; «ошибка при переносе» 4 раза за 30 дней; "
                      u"калькулятор: 1; быстрые этапы: 3"_s},
        // The counts of a row without its report are no counts of the
        // child's work: only that it was not read.
        AttentionCase{"an_unread_report",
                      [](ChildRow& row) {
                          // Begins from a new row to drop the start and the counts of busyChild().
                          // A missing start alone would give Quiet, but here Unread must stand by
                          // itself.
                          ChildRow unread;
                          unread.folder = row.folder;
                          unread.name = row.name;
                          unread.lastCopy = row.lastCopy;
                          // Replaced only after the folder, name and copy time were taken from the
                          // old row.
                          row = unread;
                          row.problem = u"Отчёта нет: файл Setuplit.log не найден"_s;
                      },
                      {Unread},
                      u"Отчёт не прочитан"_s},
        // Nothing is known of a listed child who sent nothing, and the row
        // says so in the list's own words.
        AttentionCase{"a_listed_child_without_a_copy",
                      [](ChildRow& row) {
                          ChildRow listed;
                          listed.folder = noCopyFolder(row.name);
                          listed.name = row.name;
                          // Staleness adds no reason of its own: NoCopy is the only one expected.
                          listed.stale = true;
                          listed.problem = noCopyText();
                          row = listed;
                      },
                      {NoCopy},
                      u"нет копии"_s}),
    test::byName);

} // namespace
} // namespace cifernok
