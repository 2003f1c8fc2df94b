// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/overview_table.h"

#include "records_fixture.h"

#include "support/case_names.h"
#include "support/local_zone.h"

#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

const QByteArray kHeaderBytes =
    "\xEF\xBB\xBF"_ba + u"Ученик;Компьютер;Последний запуск;Запусков за 7 дней;Запусков всего;"
                        "Решено до конца;Ошибок за 7 дней;Частая ошибка за 30 дней;"
                        "Быстрые этапы за 30 дней;Калькулятор за 30 дней;"
                        "Последняя копия;Копия устарела;Задание;Примечание\r\n"_s.toUtf8();

TEST(OverviewTable, WithoutChildrenIsTheHeaderAlone)
{
    EXPECT_EQ(overviewTable({}), kHeaderBytes);
}

TEST(OverviewTable, IsTheCsvOfEveryRowInTheOrderGiven)
{
    // Both times in the reader's local time with its offset, however the
    // copy's was told: the test's zone is three hours east of UTC.
    const test::LocalZone moscow("MSK-3");
    ChildRow read;
    read.folder = u"Маша (kitchen)"_s;
    read.name = u"Маша; \"Солнышко\""_s;
    read.computer = u"kitchen"_s;
    read.lastStart = QDateTime(QDate(2026, 12, 30), QTime(18, 30, 0));
    read.startsLastWeek = 2;
    read.starts = 31;
    read.sheetsSolved = 17;
    read.wrongLastWeek = 5;
    read.commonKindLastMonth = ErrorKind::MisplacedPoint;
    read.fastStagesLastMonth = 4;
    read.calculatorLastMonth = 1;
    read.lastCopy = QDateTime(QDate(2026, 12, 30), QTime(18, 45, 0), QTimeZone(3 * 3600));
    read.assignment = AssignmentShown{QDateTime(QDate(2026, 12, 30), QTime(18, 2, 0)), true,
                                      QDate(2026, 12, 30), u"18:31:07"_s, 2};

    // A name that a spreadsheet would run, a computer that starts like a
    // negative number, no report to count.
    ChildRow missing;
    missing.folder = u"_1+2,3 (-pc)"_s;
    missing.name = u"=1+2,3"_s;
    missing.computer = u"-pc"_s;
    missing.stale = true;
    missing.problem = u"Отчёта нет: файл Setuplit.log не найден"_s;

    // Read, but nothing in it yet; copied at a time told in UTC.
    ChildRow empty;
    empty.folder = u"Аня (pc)"_s;
    empty.name = u"Аня"_s;
    empty.computer = u"pc"_s;
    empty.lastCopy = QDateTime(QDate(2026, 12, 31), QTime(9, 0, 0), QTimeZone::utc());
    empty.assignmentGiven = QDateTime(QDate(2026, 12, 31), QTime(8, 0, 0), QTimeZone::utc());

    // Too long to be read whole: counted as far as it was read.
    ChildRow cut = empty;
    cut.folder = u"Оля (pc)"_s;
    cut.name = u"Оля"_s;
    cut.starts = 1;
    cut.cut = true;
    cut.assignmentGiven.reset();

    // Dated ahead by the child's clock, and cut as well.
    ChildRow ahead = cut;
    ahead.folder = u"Ира (pc)"_s;
    ahead.name = u"Ира"_s;
    ahead.lastStart = QDateTime(QDate(2027, 2, 14), QTime(8, 0, 0));
    ahead.lastCopy = QDateTime(QDate(2027, 2, 14), QTime(5, 10, 0), QTimeZone::utc());
    ahead.stale = true;
    ahead.clockAhead = true;

    // Two computers' copies, one cut inside a line, the other not read.
    ChildRow merged = empty;
    merged.folder = u"Ян (pc1)"_s;
    merged.name = u"Ян"_s;
    merged.computer = u"pc1, pc2"_s;
    merged.starts = 2;
    merged.brokenOff = true;
    merged.copyProblems = {u"pc2: Копия ещё передаётся"_s};

    const ChildRow rows[] = {read, missing, empty, cut, ahead, merged};
    // As text, so that a failure shows the lines; the same bytes all the same.
    EXPECT_EQ(QString::fromUtf8(overviewTable(rows)),
              QString::fromUtf8(kHeaderBytes) +
                  u"\"Маша; \"\"Солнышко\"\"\";kitchen;2026-12-30T18:30:00+03:00;2;31;17;5;"
                  "запятая не на месте;4;1;2026-12-30T18:45:00+03:00;нет;"
                  "\"выполнено 30.12 в 18:31, ошибок 2\";\r\n"
                  "\"'=1+2,3\";'-pc;;;;;;;;;;да;;Отчёта нет: файл Setuplit.log не найден\r\n"
                  "Аня;pc;;0;0;0;0;;0;0;2026-12-31T12:00:00+03:00;нет;не начато;\r\n"
                  "Оля;pc;;0;1;0;0;;0;0;2026-12-31T12:00:00+03:00;нет;—;"
                  "Копия больше 64 МБ: учтена только её последняя часть\r\n"
                  "Ира;pc;2027-02-14T08:00:00+03:00;0;1;0;0;;0;0;2027-02-14T08:10:00+03:00;да;—;"
                  "\"Копия больше 64 МБ: учтена только её последняя часть. "
                  "Часы на компьютере ученика, похоже, неверны\"\r\n"
                  "Ян;\"pc1, pc2\";;0;2;0;0;;0;0;2026-12-31T12:00:00+03:00;нет;не начато;"
                  "Копия обрывается посреди строки: учтено всё до обрыва. "
                  "pc2: Копия ещё передаётся\r\n"_s);
}

TEST(OverviewTable, EveryRowHasTheHeadersColumns)
{
    ChildRow row;
    row.name = u"Петя"_s;
    const ChildRow rows[] = {row, row};
    const std::vector<QStringList> table = overviewRows(rows);
    ASSERT_EQ(table.size(), 3u);
    for (const QStringList& fields : table)
        EXPECT_EQ(fields.size(), 14);
    EXPECT_EQ(table[1].first(), u"Петя"_s);
}

struct ZoneCase
{
    const char* name;
    const char* rule;
    QDateTime time;
    const char16_t* iso;
};

const ZoneCase kZoneCases[] = {
    {"a report's time east of UTC", "MSK-3", QDateTime(QDate(2027, 1, 3), QTime(10, 12)),
     u"2027-01-03T10:12:00+03:00"},
    {"a time in UTC told in a zone east", "MSK-3",
     QDateTime(QDate(2027, 1, 3), QTime(7, 12), QTimeZone::utc()), u"2027-01-03T10:12:00+03:00"},
    {"half an hour west of UTC", "NST+3:30",
     QDateTime(QDate(2027, 1, 3), QTime(0, 5), QTimeZone::utc()), u"2027-01-02T20:35:00-03:30"},
    {"in UTC itself", "UTC0", QDateTime(QDate(2027, 1, 3), QTime(10, 12), QTimeZone(5 * 3600)),
     u"2027-01-03T05:12:00+00:00"},
    {"unknown", "MSK-3", QDateTime(), u""},
};

class OverviewTableZone : public testing::TestWithParam<ZoneCase>
{
};

TEST_P(OverviewTableZone, TellsEveryTimeInLocalTimeWithItsOffset)
{
    const test::LocalZone zone(GetParam().rule);
    EXPECT_EQ(overviewIsoTime(GetParam().time), QString::fromUtf16(GetParam().iso));
}

INSTANTIATE_TEST_SUITE_P(OverviewTable, OverviewTableZone, testing::ValuesIn(kZoneCases),
                         test::byName);

} // namespace
} // namespace cifernok
