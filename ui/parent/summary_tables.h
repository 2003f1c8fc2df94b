// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_summary.h"
#include "summary_document.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace cifernok {

// The summary's tables as the window shows them, cell by cell, so that a
// screen reader reads them as tables: the same words as the printed summary.

// "все решены" for a completed run, otherwise the sheet's operation.
QString stageName(Stage stage);
// Wrong answers per start with two decimals in the parent's notation; a dash
// where there was no start to count.
QString perStartText(qsizetype wrong, qsizetype starts);
// A row's kind and advice in the words of its examples' operation.
QString rowName(const ErrorKindRow& row);
QString rowAdvice(const ErrorKindRow& row);
// "ещё 3 примера" for a folded list of this many more examples.
QString moreExamplesText(qsizetype more);

struct SummaryTable
{
    QStringList headings;
    std::vector<QStringList> rows;
    // What names each row for a screen reader: the cell of its first column.
    QStringList rowNames;
    std::vector<int> numberColumns; // aligned right
    std::vector<int> textColumns;   // share the width left and wrap
};

// The kinds of one table: kind, count, share, the newest example or all of
// them with the list open, and the advice. assignment: which of the
// summary's assignments a table of them is.
inline constexpr int kExamplesColumn = 3;
SummaryTable kindsTable(const std::vector<ErrorKindRow>& rows, ExampleList::Table table,
                        const ExampleFolds& folds, std::size_t assignment = 0);
// The examples of a row of a kinds table, newest first, one paragraph each.
QString examplesText(const ErrorKindRow& row, bool open);
SummaryTable effectsTable(const std::vector<PracticeEffect>& effects);
// The newest kListedRuns runs, newest first.
SummaryTable runsTable(const std::vector<ReportRun>& runs);
// The teacher's assignments the runs show (records/assignment_status.h),
// newest first: when given, the kinds, when done, the wrong answers on
// their sheets. No rows when there are none.
SummaryTable assignmentsTable(const std::vector<ReportRun>& runs);
// What the table adds up to: how many, how many done, their wrong answers.
QString assignmentsText(const std::vector<ReportRun>& runs);

// A table of the summary for a table view: read only, its first column's
// cells the rows' headers.
class SummaryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SummaryTableModel(SummaryTable table, QObject* parent = nullptr);

    const SummaryTable& table() const { return m_table; }
    void setCell(int row, int column, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    SummaryTable m_table;
};

} // namespace cifernok
