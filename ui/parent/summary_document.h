// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_summary.h"

#include <QDate>
#include <QString>
#include <optional>
#include <set>

class QPagedPaintDevice;
class QUrl;

namespace cifernok {

// How many of the newest runs the run table lists; a report of years holds
// tens of thousands, which no parent reads row by row.
inline constexpr qsizetype kListedRuns = 100;

// One kind's list of examples in one of the tables of kinds.
struct ExampleList
{
    enum class Table
    {
        AllRuns,
        RecentRuns,
        Practice,   // the practice sheets' wrong answers
        Assignment, // those of one of the teacher's assignments
    };
    Table table = Table::AllRuns;
    ErrorKind kind = ErrorKind::Other;
    std::optional<Operation> wording; // as the row's (ErrorKindRow)
    // Which of the summary's assignments, oldest first, for their tables.
    std::size_t assignment = 0;

    auto operator<=>(const ExampleList&) const = default;
};

// Which lists show every example rather than only the newest: on the screen
// those the parent opened, on paper all of them.
struct ExampleFolds
{
    // Paper cannot open a list: a table shows the newest example of a kind,
    // and all of them follow in a section of their own, where a long list
    // breaks across pages as text does and never overruns a table's cell.
    bool onPaper = false;
    std::set<ExampleList> open;

    bool isOpen(const ExampleList& list) const { return !onPaper && open.contains(list); }
};

// The link that opens or folds a list, and the list a link stands for.
QUrl exampleListLink(const ExampleList& list);
std::optional<ExampleList> exampleListOf(const QUrl& link);

// Warnings, the tables of error kinds, with a valid today the errors of the
// weeks up to it, the practice sheets with whether they help, and the runs,
// newest first.
QString summaryHtml(const ReportSummary& summary, const ExampleFolds& folds = {}, QDate today = {});

// The summary, its chart and then the whole report text, on A4 pages with
// their numbers. Setting the page size is the printing's own business.
void printSummary(QPagedPaintDevice& device, const ReportSummary& summary,
                  const QString& reportText, QDate today = {});

} // namespace cifernok
