// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_model.h"

#include "oversight/attention.h"
#include "records/child_copy.h"
#include "records/overview_table.h"
#include "ui/frame/colours.h"

#include <QBrush>
#include <QStringList>
#include <algorithm>
#include <array>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Serves a vector of child rows to Qt's views as a flat table, working out each cell from its row
// when asked and caching nothing. data() sends a role to one of the functions here, which choose
// by column, or for the background by the row alone. The clock is read anew for the roles that
// need it, so the reasons for attention can change while the rows do not. Rows are found by
// folder, and changes to them are announced through the model's signals, on which views and the
// sorting proxy rely. The headings stand in the order of the Column enum, which indexes them.
constexpr std::array<const char16_t*, OverviewModel::kColumnCount> kHeadings{
    u"Ученик",
    u"Компьютер",
    u"Последний запуск",
    u"Запусков за 7 дней",
    u"Запусков всего",
    u"Решено до конца",
    u"Ошибок за 7 дней",
    u"Частая ошибка за 30 дней",
    u"Быстрые этапы за 30 дней",
    u"Калькулятор за 30 дней",
    u"Последняя копия",
    u"Внимание",
    u"Задание",
};

const QString kUnknown = u"—"_s;

// Display, sorting and alignment all ask here whether a column is a number. A column named here
// needs its case in countOf too, or its cells show 0.
bool isCount(int column)
{
    switch (column) {
    case OverviewModel::StartsLastWeek:
    case OverviewModel::Starts:
    case OverviewModel::SheetsSolved:
    case OverviewModel::WrongLastWeek:
    case OverviewModel::FastStages:
    case OverviewModel::Calculator:
        return true;
    default:
        return false;
    }
}

qsizetype countOf(const ChildRow& row, int column)
{
    switch (column) {
    case OverviewModel::StartsLastWeek:
        return row.startsLastWeek;
    case OverviewModel::Starts:
        return row.starts;
    case OverviewModel::SheetsSolved:
        return row.sheetsSolved;
    case OverviewModel::WrongLastWeek:
        return row.wrongLastWeek;
    case OverviewModel::FastStages:
        return row.fastStagesLastMonth;
    case OverviewModel::Calculator:
        return row.calculatorLastMonth;
    default:
        return 0;
    }
}

// Empty without a kind: the display puts a dash in its place, while sorting uses the empty text as
// it is.
QString kindName(const ChildRow& row)
{
    return row.commonKindLastMonth
               ? QString::fromUtf16(errorKindInfo(*row.commonKindLastMonth).name)
               : QString();
}

// The time, then in brackets whatever is wrong with the copy, joined by commas: a copy both stale
// and cut reads as its time, "устарела" and the long copy's text. A stale copy without a valid
// time gets no "устарела", since "неизвестна" stands for the time already.
QString lastCopyText(const ChildRow& row)
{
    QStringList states;
    // A copy dated ahead is stale for want of a date, not for its age.
    if (row.clockAhead)
        states << wrongClockRemark();
    else if (row.stale && row.lastCopy.isValid())
        states << u"устарела"_s;
    if (row.cut)
        states << longCopyText();
    if (row.brokenOff)
        states << brokenCopyText();
    const QString time = row.lastCopy.isValid() ? overviewTimeText(row.lastCopy) : u"неизвестна"_s;
    return states.isEmpty() ? time : time + u" ("_s + states.join(u", "_s) + u')';
}

QString displayText(const ChildRow& row, int column, const QDateTime& now)
{
    if (isCount(column))
        return QString::number(countOf(row, column));
    switch (column) {
    case OverviewModel::Child:
        return row.name;
    case OverviewModel::Computer:
        return row.computer.isEmpty() ? kUnknown : row.computer;
    case OverviewModel::LastStart:
        return row.lastStart.isValid() ? overviewTimeText(row.lastStart) : kUnknown;
    case OverviewModel::CommonKind:
        // Without its report a row has no kind to show, and the parent
        // learns here why its counts are naught.
        if (!row.problem.isEmpty())
            return row.problem;
        return row.commonKindLastMonth ? kindName(row) : kUnknown;
    case OverviewModel::LastCopy:
        return lastCopyText(row);
    case OverviewModel::Attention:
        return attentionText(row, attentionReasons(row, now));
    case OverviewModel::Assignment:
        return assignmentStatusText(row.assignment, row.assignmentGiven);
    default:
        return {};
    }
}

// The name first, so that a column sorted by it lists the rows as
// comesBeforeByName does; NUL stands below every character a name holds.
QString nameKey(const ChildRow& row)
{
    // The folder keeps its case: find() tells rows apart by the exact folder, so two folders that
    // differ in case alone still give different keys.
    return row.name.toCaseFolded() + QChar(u'\0') + row.computer.toCaseFolded() + QChar(u'\0') +
           row.folder;
}

// More reasons than there are kinds of them no row gives.
constexpr qsizetype kMostReasons = qsizetype(AttentionReason::WrongClock) + 1;

QVariant sortValue(const ChildRow& row, int column, const QDateTime& now)
{
    // A number, not its text: as text, 10 would sort before 9.
    if (isCount(column))
        return QVariant::fromValue(qlonglong(countOf(row, column)));
    switch (column) {
    case OverviewModel::Child:
        return nameKey(row);
    case OverviewModel::Computer:
        return row.computer.toCaseFolded();
    case OverviewModel::LastStart:
        return row.lastStart;
    case OverviewModel::CommonKind:
        return row.problem.isEmpty() ? kindName(row).toCaseFolded() : row.problem.toCaseFolded();
    case OverviewModel::LastCopy:
        return row.lastCopy;
    case OverviewModel::Attention: {
        // One digit of need before the name: in ascending order, the most
        // reasons first and rows of equal need by name.
        const qsizetype reasons = qsizetype(attentionReasons(row, now).size());
        // Each reason lowers the digit by one, so a child with two reasons gets a digit two below
        // that of a child with none and comes first. The digit must stay a single character for
        // the names after it to line up.
        return QString(QChar(u'0' + int(kMostReasons - reasons))) + nameKey(row);
    }
    case OverviewModel::Assignment:
        return assignmentStatusText(row.assignment, row.assignmentGiven);
    default:
        return {};
    }
}

QVariant toolTip(const ChildRow& row, int column, const QDateTime& now)
{
    // Every cell of a row without its report says why: the counts of such
    // a row are no counts of the child's work.
    if (!row.problem.isEmpty())
        return row.problem;
    QStringList says;
    // Both times come under the same doubt when the clock is ahead, so both cells explain it.
    if (row.clockAhead && (column == OverviewModel::LastStart || column == OverviewModel::LastCopy))
        says << wrongClockRemark();
    if (column == OverviewModel::LastCopy) {
        // A missing time is explained even when the clock is ahead; the remark on age needs a
        // valid time and a clock that is not ahead, as in lastCopyText.
        if (row.stale && !row.lastCopy.isValid())
            says << u"Неизвестно, когда сделана копия: файла %1 в папке нет или его не прочитать"_s
                        .arg(kChildInfoName.toString());
        else if (row.stale && !row.clockAhead)
            says << u"Копия старше 7 дней: компьютер ребёнка давно не присылал отчёт"_s;
        if (row.cut)
            says << longCopyRemark();
        if (row.brokenOff)
            says << brokenCopyRemark();
    }
    if (column == OverviewModel::Computer)
        says << row.copyProblems;
    if (column == OverviewModel::CommonKind && row.commonKindLastMonth)
        says << QString::fromUtf16(errorKindInfo(*row.commonKindLastMonth).advice);
    // A column narrower than its reasons keeps them whole here.
    if (column == OverviewModel::Attention) {
        const QString reasons = attentionText(row, attentionReasons(row, now));
        if (!reasons.isEmpty())
            says << reasons;
    }
    // An invalid value means no tip at all; several remarks stand one to a line.
    return says.isEmpty() ? QVariant() : QVariant(says.join(u'\n'));
}

// The colour is never the only sign: the "Внимание" cell says why.
QVariant background(const ChildRow& row, const QDateTime& now)
{
    // No column is asked for, so the whole row takes one colour. One reason gives the weaker
    // colour, two or more the stronger; with none the invalid value leaves the view's own
    // background, and the paper table writes no colour.
    const std::size_t reasons = attentionReasons(row, now).size();
    if (reasons == 0)
        return {};
    const QPalette palette;
    return QBrush(toQColor(reasons == 1 ? Colour::Attention : Colour::MuchAttention, palette));
}

QVariant foreground(const ChildRow& row, int column)
{
    const QPalette palette;
    if (!row.problem.isEmpty() && column == OverviewModel::CommonKind)
        return QBrush(toQColor(Colour::Errors, palette));
    if (!row.copyProblems.isEmpty() && column == OverviewModel::Computer)
        return QBrush(toQColor(Colour::Errors, palette));
    // One colour serves all four states; the cell's text and tip tell them apart.
    if ((row.stale || row.cut || row.brokenOff || row.clockAhead) &&
        column == OverviewModel::LastCopy)
        return QBrush(toQColor(Colour::Urgent, palette));
    if (row.clockAhead && column == OverviewModel::LastStart)
        return QBrush(toQColor(Colour::Urgent, palette));
    return {};
}

} // namespace

QString overviewTimeText(const QDateTime& time)
{
    // Digits and offset are both taken from the one converted value, so they always belong
    // together. The callers here check isValid() first.
    const QDateTime local = time.toLocalTime();
    return local.toString(u"dd.MM.yyyy hh:mm "_s) + utcOffsetText(local);
}

bool comesBeforeByName(const ChildRow& a, const ChildRow& b)
{
    return nameKey(a) < nameKey(b);
}

// Taken by value, so a caller can move its rows in and the sorting leaves no other copy changed.
std::vector<ChildRow> sortedByName(std::vector<ChildRow> rows)
{
    std::ranges::sort(rows, comesBeforeByName);
    return rows;
}

OverviewModel::OverviewModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_now(&QDateTime::currentDateTime)
{
}

// The function must be callable, as data() calls it unchecked. A new clock can change the reasons
// of any row, and with them the background of every cell, so the whole table is announced; an
// empty table has no last row to name.
void OverviewModel::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, kColumnCount - 1));
}

int OverviewModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent gets 0, as Qt expects of a table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid indexes, those of another model and those out of range before the row is
    // looked up in the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChildRow& row = m_rows[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, column, m_now());
    case kSortRole:
        return sortValue(row, column, m_now());
    case Qt::ToolTipRole:
        return toolTip(row, column, m_now());
    case Qt::ForegroundRole:
        return foreground(row, column);
    case Qt::BackgroundRole:
        return background(row, m_now());
    case Qt::TextAlignmentRole:
        if (isCount(column))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles, the vertical header and sections out of range go to the base class, which also
    // keeps the array index below within bounds.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf16(kHeadings[std::size_t(section)]);
}

// The folders should be distinct, since find() stops at the first match. A reset makes views drop
// their selection, so a single changed row goes through updateRow instead.
void OverviewModel::setRows(std::vector<ChildRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

std::vector<ChildRow>::iterator OverviewModel::find(const QString& folder)
{
    return std::ranges::find(m_rows, folder, &ChildRow::folder);
}

// The pointer leads into the vector and holds only until the rows next change.
const ChildRow* OverviewModel::rowOf(const QString& folder) const
{
    const auto at = std::ranges::find(m_rows, folder, &ChildRow::folder);
    return at == m_rows.end() ? nullptr : &*at;
}

void OverviewModel::updateRow(ChildRow row)
{
    // Searched before the row is moved from, while its folder can still be read.
    const auto at = find(row.folder);
    if (at == m_rows.end()) {
        const int end = int(m_rows.size());
        // Announced before the vector grows, with the number the new row will have: after three
        // rows that is 3, both first and last.
        beginInsertRows({}, end, end);
        m_rows.push_back(std::move(row));
        endInsertRows();
        return;
    }
    *at = std::move(row);
    // Any cell may differ after a new reading, so the signal spans all columns; a proxy can then
    // sort and filter the row again.
    const int changed = int(at - m_rows.begin());
    emit dataChanged(index(changed, 0), index(changed, kColumnCount - 1));
}

void OverviewModel::removeFolder(const QString& folder)
{
    const auto at = find(folder);
    if (at == m_rows.end())
        return;
    // The number is taken before erase makes the iterator invalid, and the removal is announced
    // while the row is still there for listeners to ask about.
    const int gone = int(at - m_rows.begin());
    beginRemoveRows({}, gone, gone);
    m_rows.erase(at);
    endRemoveRows();
}

} // namespace cifernok
