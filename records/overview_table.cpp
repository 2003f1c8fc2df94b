// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_table.h"

#include "platform/csv.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

// Turns child rows into a table of text fields, and that table into CSV bytes. The header and the
// rows are built separately as lists whose columns match by position alone, so a column is added,
// moved or removed in both. Both times of a row pass through overviewIsoTime, which converts to
// local time before the offset is read.
QStringList overviewHeader()
{
    return {u"Ученик"_s,
            u"Компьютер"_s,
            u"Последний запуск"_s,
            u"Запусков за 7 дней"_s,
            u"Запусков всего"_s,
            u"Решено до конца"_s,
            u"Ошибок за 7 дней"_s,
            u"Частая ошибка за 30 дней"_s,
            u"Быстрые этапы за 30 дней"_s,
            u"Калькулятор за 30 дней"_s,
            u"Последняя копия"_s,
            u"Копия устарела"_s,
            u"Задание"_s,
            u"Примечание"_s};
}

// What the row's last column says: why its report could not be read, or
// that only the newest part of it counts; and a wrong clock either way.
QString remark(const ChildRow& row)
{
    QStringList says;
    if (!row.problem.isEmpty())
        says << row.problem;
    else if (row.cut)
        says << longCopyRemark();
    // Not tied to the cut above: a copy that was read can be both cut and broken off, and then
    // both remarks appear.
    if (row.problem.isEmpty() && row.brokenOff)
        says << brokenCopyRemark();
    says << row.copyProblems;
    if (row.clockAhead)
        says << wrongClockRemark();
    return says.join(u". "_s);
}

QStringList overviewRow(const ChildRow& row)
{
    // Blanks only the counts and the assignment; the name, computer, times, kind and staleness are
    // written from the row either way.
    const bool read = row.problem.isEmpty();
    const auto count = [read](qsizetype n) { return read ? QString::number(n) : QString(); };
    return {row.name,
            row.computer,
            overviewIsoTime(row.lastStart),
            count(row.startsLastWeek),
            count(row.starts),
            count(row.sheetsSolved),
            count(row.wrongLastWeek),
            row.commonKindLastMonth
                ? QString::fromUtf16(errorKindInfo(*row.commonKindLastMonth).name)
                : QString(),
            count(row.fastStagesLastMonth),
            count(row.calculatorLastMonth),
            overviewIsoTime(row.lastCopy),
            row.stale ? u"да"_s : u"нет"_s,
            read ? assignmentStatusText(row.assignment, row.assignmentGiven) : QString(),
            remark(row)};
}

} // namespace

QString utcOffsetText(const QDateTime& time)
{
    const int minutes = time.offsetFromUtc() / 60;
    // For -34200 seconds minutes is -570; the sign is taken apart first, since -570 / 60 and -570
    // % 60 would each bring a minus of their own. 570 gives 9 and 30, so "-09:30".
    const int whole = std::abs(minutes);
    return (minutes < 0 ? u'-' : u'+') + QString::number(whole / 60).rightJustified(2, u'0') +
           u':' + QString::number(whole % 60).rightJustified(2, u'0');
}

QString overviewIsoTime(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    // Date, clock and offset all come from this one converted value, so they agree across midnight
    // and a change of summer time.
    const QDateTime local = time.toLocalTime();
    return local.date().toString(Qt::ISODate) + u'T' + local.time().toString(u"HH:mm:ss"_s) +
           utcOffsetText(local);
}

std::vector<QStringList> overviewRows(std::span<const ChildRow> rows)
{
    std::vector<QStringList> table{overviewHeader()};
    table.reserve(rows.size() + 1);
    for (const ChildRow& row : rows)
        table.push_back(overviewRow(row));
    return table;
}

QByteArray overviewTable(std::span<const ChildRow> rows)
{
    return csvBytes(overviewRows(rows));
}

} // namespace cifernok
