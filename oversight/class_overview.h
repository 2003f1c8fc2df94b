// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/child_overview.h"
#include "records/report_log.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cifernok {

// One child's copy in one of the teacher's folders.
struct ClassCopy
{
    QString subfolder; // its path, clean and absolute
    ChildRow row;      // as readChildRow reads it
};

// One child of the class: the row the overview shows for all the child's
// copies together, whichever computers and folders they came from, and the
// copies themselves, the one with the oldest last start first.
struct ClassRow
{
    ChildRow row;
    std::vector<ClassCopy> copies;
};

// What the teacher's folders hold.
struct ClassFolders
{
    std::vector<ClassCopy> copies;
    // The folders read for copies: those given, and in their place the
    // computers' folders that one of them holds (isComputerFolder). Clean
    // and absolute, each once, in the order read.
    QStringList sharingFolders;
    // Why a folder given could not be read, one sentence a folder; empty
    // when every one was.
    QStringList problems;
};

// A subfolder that is no child's copy but a whole computer's sharing folder,
// as Syncthing receives one folder per computer into one folder of the
// teacher's: it holds none of a copy's files and holds subfolders of its
// own. A link is never one.
[[nodiscard]] bool isComputerFolder(const QString& subfolder);

// The copies in every folder given, each folder read as readSharingFolder
// reads one, and a computer's folder in it one level deeper (never
// further). A folder given twice, or met again as another's computer folder,
// is read once.
[[nodiscard]] ClassFolders readClassFolders(const QStringList& folders, const QDateTime& now);

// How a child's name is compared: without its case and the blanks around it.
[[nodiscard]] QString childKey(const QString& name);

// One row per child (childKey): the counts of the copies added up, the
// newest start and copy, every computer named in "Компьютер" ("pc1, pc2"),
// the name as the newest copy writes it. A copy whose report could not be
// read adds nothing, and the row tells its problem only when no copy of the
// child could be read; the child is stale only when every copy is. The most
// frequent kind is that of all the copies' reports read as one. The row's
// folder, which tells the rows apart, is the first of its copies' folder
// names: a child of one copy keeps that copy's, and a child's row stays the
// same row while copies come and go beside the first. Sorted by name, then
// computers.
[[nodiscard]] std::vector<ClassRow> mergeChildRows(std::vector<ClassCopy> copies);

// The order of mergeChildRows: by name, then computers, without case first;
// the first copy's folder, or a row's own without one, tells the rest apart.
[[nodiscard]] bool rowComesBefore(const ClassRow& a, const ClassRow& b);

// The child's copied reports read one after another, oldest first, as one
// report: the summary and the worksheet of all the child's copies. Newest
// when any copy was read only as far as its newest part; a copy that cannot
// be read is left out, and when none can be, the first one's reading tells
// why.
using CopyReader = std::function<ReportItems(const QString& subfolder)>;
[[nodiscard]] ReportItems readChildReports(const ClassRow& child,
                                           const CopyReader& read = readCopiedReport);

// The rows of the teacher's folders (readClassFolders, mergeChildRows).
struct ClassOverview
{
    std::vector<ClassRow> rows;
    QStringList sharingFolders;
    QStringList problems;
};
[[nodiscard]] ClassOverview readClassOverview(const QStringList& folders, const QDateTime& now);

// The rows the overview shows, without their copies.
[[nodiscard]] std::vector<ChildRow> shownRows(const std::vector<ClassRow>& rows);

} // namespace cifernok
