// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_table.h"

#include "platform/csv.h"

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

QStringList overviewHeader()
{
    return {
        u"Ученик"_s,         u"Компьютер"_s,       u"Последний запуск"_s, u"Запусков за 7 дней"_s,
        u"Запусков всего"_s, u"Решено до конца"_s, u"Ошибок за 7 дней"_s, u"Частая ошибка"_s,
        u"Быстрые этапы"_s,  u"Калькулятор"_s,     u"Последняя копия"_s,  u"Копия устарела"_s,
        u"Примечание"_s};
}

// Local time as the report writes it: no offset, which the report does not
// know.
QString localIso(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    return time.date().toString(Qt::ISODate) + u'T' + time.time().toString(u"HH:mm:ss"_s);
}

QString copyRemarks(const ChildRow& row)
{
    QStringList remarks;
    if (row.cut)
        remarks << longCopyRemark();
    if (row.brokenOff)
        remarks << brokenCopyRemark();
    remarks << row.copyProblems;
    return remarks.join(u"; "_s);
}

QStringList overviewRow(const ChildRow& row)
{
    const bool read = row.problem.isEmpty();
    const auto count = [read](qsizetype n) { return read ? QString::number(n) : QString(); };
    return {row.name,
            row.computer,
            localIso(row.lastStart),
            count(row.startsLastWeek),
            count(row.starts),
            count(row.sheetsSolved),
            count(row.wrongLastWeek),
            row.commonKind ? QString::fromUtf16(errorKindInfo(*row.commonKind).name) : QString(),
            count(row.fastStageNotes),
            count(row.calculatorNotes),
            row.lastCopy.isValid() ? row.lastCopy.toString(Qt::ISODate) : QString(),
            row.stale ? u"да"_s : u"нет"_s,
            read ? copyRemarks(row) : row.problem};
}

} // namespace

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
