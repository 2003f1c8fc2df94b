// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "assignment_status.h"
#include "engine/error_kind.h"
#include "report_log.h"
#include "report_tally.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cifernok {

// A child's copy is read only as far as its newest this many bytes, as the
// local report is as far as its newest kLongestReportRead: a copy is as long
// as whoever writes into the sharing folder makes it, and a sparse file of
// gigabytes costs its sender no disk at all. Years of daily drill take a few
// megabytes.
inline constexpr qint64 kLongestCopyRead = qint64(64) << 20;

// How a copy longer than that is told: "больше 64 МБ" where the copy's
// state stands, and the row's remark in full.
QString longCopyText();
QString longCopyRemark();

// The problem of a subfolder where only Syncthing's temporary file of the
// report stands yet.
QString arrivingCopyText();
// How a copy that ends inside a line is told: where the copy's state stands,
// and the row's remark in full.
QString brokenCopyText();
QString brokenCopyRemark();
// What a row says when a run or the copy is dated more than a day after the
// reader's now: the child's computer's clock, not the child, is off.
QString wrongClockRemark();

// One child's copy in a sharing folder as the overview shows it: a row per
// child and computer. Everything comes from the copy itself (the report and
// the info file beside it, records/child_copy.h); the overview never writes
// there.
struct ChildRow
{
    QString folder;   // the subfolder's name, which tells rows apart
    QString name;     // the info file's child name, else the folder's name
    QString computer; // the info file's host name; empty when unknown
    // The date and start time of the newest run; invalid when the report
    // holds no start.
    QDateTime lastStart;
    // Each period is the days up to the reader's now, never the child's:
    // a run dated after now is in none of them.
    qsizetype startsLastWeek = 0; // runs started in the 7 days
    qsizetype starts = 0;         // all of them, dated or not
    qsizetype sheetsSolved = 0;   // runs whose completion record (all four stages) stands
    qsizetype wrongLastWeek = 0;
    // Over the runs of the 30 days; nothing without wrong answers there.
    std::optional<ErrorKind> commonKindLastMonth;
    qsizetype commonKindLastMonthCount = 0; // its wrong answers in the 30 days
    // The wrong answers of each kind on the four sheets in the 30 days, for
    // the class's mistakes; rows of one child add theirs up kind by kind.
    KindCounts kindsLastMonth{};
    qsizetype fastStagesLastMonth = 0;
    qsizetype calculatorLastMonth = 0;
    QDateTime lastCopy; // from the info file; invalid when unknown
    // The last copy is older than 7 days, unknown, or dated after the
    // reader's tomorrow: then nothing tells how fresh it is.
    bool stale = false;
    // A run or the copy is dated more than a day after the reader's now:
    // the child's computer's clock is ahead (wrongClockRemark).
    bool clockAhead = false;
    // The copy is longer than kLongestCopyRead: the counts are those of its
    // newest part.
    bool cut = false;
    // The copy ends inside a line, as one still being written does: the
    // counts are those of its whole lines.
    bool brokenOff = false;
    // The teacher's newest assignment as the copy shows it.
    std::optional<AssignmentShown> assignment;
    // When the teacher's computer gave the child an assignment in the folder
    // it writes them to; nothing when none is there. Not the copy's: the
    // reader of the teacher's folder fills it in.
    std::optional<QDateTime> assignmentGiven;
    // Why the copy could not be read (the report missing, not a regular
    // file, unreadable); empty when it was. A row is shown either way.
    QString problem;
    // A row of several copies, some of them read: why each of the others
    // could not be, "computer: problem".
    QStringList copyProblems{};
};

// The copies in the subfolders of folder, each read with the report parsing
// of the summary; foreign entries (isForeignEntry) are skipped. Files that
// change or vanish while they are read give what was read or a problem,
// never a failure. Sorted by name, then computer.
std::vector<ChildRow> readChildRows(const QString& folder, const QDateTime& now);

// The rows of readChildRows, and why there are none when the folder itself
// cannot be read.
struct SharingFolder
{
    std::vector<ChildRow> rows;
    // The folder is missing, is no directory or cannot be listed; empty when
    // it was read, even with no child's copy in it.
    QString problem{};
};

// Only subdirectories count: a file, and a link even to a directory, is no
// child's copy. The subfolders are read side by side, so a folder of many
// children is read in the time of a few; at most as many of them at once as
// the shared thread pool has threads, each as far as kLongestCopyRead, so
// that the memory the reading takes has a bound whatever the copies hold.
SharingFolder readSharingFolder(const QString& folder, const QDateTime& now);

// One subfolder, as readChildRows reads it. The 7 and the 30 days are those
// up to now, by the reader's clock: a report's times carry no offset and are
// taken as local times of this computer, and a start after now is in none of
// them. The last start is the newest start whose date and time read. A
// day's grace before clockAhead leaves room for the zones between the child
// and the reader.
ChildRow readChildRow(const QString& subfolder, const QDateTime& now);

// The counts of a report's text added to row, as readChildRow counts a
// copy's: for a child whose copies are read as one report.
void countReport(ChildRow& row, const QString& text, const QDateTime& now);

// The copied report of a subfolder as the report window would show it (the
// same reading as the local report's, as far as kLongestCopyRead), for the
// child's summary. Reads only: no directory is created, nothing is written.
[[nodiscard]] ReportItems readCopiedReport(const QString& subfolder);

} // namespace cifernok
