// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/child_overview.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <functional>
#include <vector>

namespace cifernok {

// The overview's rows as a table: one row a child subfolder, told apart by
// its folder's name. The texts are the parent's; kSortRole gives each cell's
// value as it compares (counts as numbers, times as times, names without
// their case), so any QSortFilterProxyModel with that sort role orders every
// column right. A row's background tells how much it needs the teacher, as
// its "Внимание" cell says in words.
class OverviewModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Child,
        Computer,
        LastStart,
        StartsLastWeek,
        Starts,
        SheetsSolved,
        WrongLastWeek,
        CommonKind,
        FastStages,
        Calculator,
        LastCopy,
        // Why to look at the child first (oversight/attention.h); sorted
        // ascending, the most reasons come first, then the names.
        Attention,
        Assignment, // the teacher's newest
    };
    static constexpr int kColumnCount = Assignment + 1;
    static constexpr int kSortRole = Qt::UserRole;

    explicit OverviewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Every row anew, as the first reading of the folder gives them.
    void setRows(std::vector<ChildRow> rows);
    // The subfolder's row read again: it takes the place of the row of the
    // same folder, or comes in as a new row. The other rows stay as they
    // are, so a view keeps their selection and its order.
    void updateRow(ChildRow row);
    // The row of a subfolder that is gone; nothing when there is none.
    void removeFolder(const QString& folder);

    // The reader's clock the reasons for attention are told by; the
    // system's until set.
    void setClock(std::function<QDateTime()> now);

    const std::vector<ChildRow>& rows() const { return m_rows; }
    // The row of the folder; nothing when there is none.
    const ChildRow* rowOf(const QString& folder) const;

private:
    std::vector<ChildRow>::iterator find(const QString& folder);

    std::vector<ChildRow> m_rows;
    std::function<QDateTime()> m_now;
};

// The order rows are listed in by name: the names without their case, then
// the computers, then the folders, so that no two rows ever compare equal.
bool comesBeforeByName(const ChildRow& a, const ChildRow& b);
std::vector<ChildRow> sortedByName(std::vector<ChildRow> rows);

// A time as the overview shows it: day, month, year, hours and minutes in
// local time, and the local time's offset from UTC, as the CSV has it too:
// "03.01.2027 10:12 +03:00".
QString overviewTimeText(const QDateTime& time);

} // namespace cifernok
