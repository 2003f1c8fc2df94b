// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/overview_table.h"

#include "records_fixture.h"

#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

const QByteArray kHeaderBytes =
    "\xEF\xBB\xBF"_ba + u"Ученик;Компьютер;Последний запуск;Запусков за 7 дней;Запусков всего;"
                        "Решено до конца;Ошибок за 7 дней;Частая ошибка;Быстрые этапы;Калькулятор;"
                        "Последняя копия;Копия устарела;Примечание\r\n"_s.toUtf8();

TEST(OverviewTable, WithoutChildrenIsTheHeaderAlone)
{
    EXPECT_EQ(overviewTable({}), kHeaderBytes);
}

TEST(OverviewTable, IsTheCsvOfEveryRowInTheOrderGiven)
{
    ChildRow read;
    read.folder = u"Маша (kitchen)"_s;
    read.name = u"Маша; \"Солнышко\""_s;
    read.computer = u"kitchen"_s;
    read.lastStart = QDateTime(QDate(2026, 12, 30), QTime(18, 30, 0));
    read.startsLastWeek = 2;
    read.starts = 31;
    read.sheetsSolved = 17;
    read.wrongLastWeek = 5;
    read.commonKind = ErrorKind::MisplacedPoint;
    read.fastStageNotes = 4;
    read.calculatorNotes = 1;
    read.lastCopy = QDateTime(QDate(2026, 12, 30), QTime(18, 45, 0), QTimeZone(3 * 3600));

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

    // Too long to be read whole: counted as far as it was read.
    ChildRow cut = empty;
    cut.folder = u"Оля (pc)"_s;
    cut.name = u"Оля"_s;
    cut.starts = 1;
    cut.cut = true;

    // Two computers' copies, one cut inside a line, the other not read.
    ChildRow merged = empty;
    merged.folder = u"Ян (pc1)"_s;
    merged.name = u"Ян"_s;
    merged.computer = u"pc1, pc2"_s;
    merged.starts = 2;
    merged.brokenOff = true;
    merged.copyProblems = {u"pc2: Копия ещё передаётся"_s};

    const ChildRow rows[] = {read, missing, empty, cut, merged};
    // As text, so that a failure shows the lines; the same bytes all the same.
    EXPECT_EQ(QString::fromUtf8(overviewTable(rows)),
              QString::fromUtf8(kHeaderBytes) +
                  u"\"Маша; \"\"Солнышко\"\"\";kitchen;2026-12-30T18:30:00;2;31;17;5;"
                  "запятая не на месте;4;1;2026-12-30T18:45:00+03:00;нет;\r\n"
                  "\"'=1+2,3\";'-pc;;;;;;;;;;да;Отчёта нет: файл Setuplit.log не найден\r\n"
                  "Аня;pc;;0;0;0;0;;0;0;2026-12-31T09:00:00+00:00;нет;\r\n"
                  "Оля;pc;;0;1;0;0;;0;0;2026-12-31T09:00:00+00:00;нет;"
                  "Копия больше 64 МБ: учтена только её последняя часть\r\n"
                  "Ян;\"pc1, pc2\";;0;2;0;0;;0;0;2026-12-31T09:00:00+00:00;нет;"
                  "\"Копия обрывается посреди строки: учтено всё до обрыва; "
                  "pc2: Копия ещё передаётся\"\r\n"_s);
}

TEST(OverviewTable, EveryRowHasTheHeadersColumns)
{
    ChildRow row;
    row.name = u"Петя"_s;
    const ChildRow rows[] = {row, row};
    const std::vector<QStringList> table = overviewRows(rows);
    ASSERT_EQ(table.size(), 3u);
    for (const QStringList& fields : table)
        EXPECT_EQ(fields.size(), 13);
    EXPECT_EQ(table[1].first(), u"Петя"_s);
}

} // namespace
} // namespace cifernok
