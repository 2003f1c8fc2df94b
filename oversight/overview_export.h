// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "class_roster.h"
#include "command_access.h"
#include "records/child_overview.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace cifernok {

// The overview's table (records/overview_table.h) with the reasons to look
// at each child first (attention.h) as its last column, "Внимание", by the
// reader's clock now.
std::vector<QStringList> overviewExportRows(std::span<const ChildRow> rows, const QDateTime& now);

// The same table of a class with its list: the listed children's rows, then
// those of the children not on it, whose "Примечание" says so
// (notOnRosterRemark) after whatever else it says.
std::vector<QStringList> overviewExportRows(std::span<const ChildRow> listed,
                                            std::span<const ChildRow> apart, const QDateTime& now);
QString notOnRosterRemark();

// Those rows as a CSV table at path. Nothing when written; otherwise the
// system's reason.
[[nodiscard]] std::optional<QString> saveOverview(std::span<const ChildRow> rows,
                                                  const QDateTime& now, const QString& path);
[[nodiscard]] std::optional<QString> saveOverview(std::span<const ChildRow> listed,
                                                  std::span<const ChildRow> apart,
                                                  const QDateTime& now, const QString& path);

// --overview FOLDER... --csv OUT: the rows of the children in the folders
// (readClassOverview), sorted by name, to path. Failed, with nothing
// written, when a folder cannot be read or looked into
// (overviewFolderProblem), path lies in one (sharingFolderRefusal) or path
// cannot be written. The password rule is the caller's
// (runUnderPasswordRule). The assignments written into assignmentsFolder,
// the teacher's, tell the column of the assignments. With a list, the
// table of the class with it (applyRoster): its children first, those
// without a copy among them, then the others.
CommandResult exportOverview(const QStringList& folders, const QDateTime& now, const QString& path,
                             const std::optional<QString>& assignmentsFolder = std::nullopt,
                             const std::optional<ClassRoster>& roster = std::nullopt);

// The class's mistakes of the rows (class_mistakes.h) as a CSV table at
// path. Nothing when written; otherwise the system's reason.
[[nodiscard]] std::optional<QString> saveClassMistakes(std::span<const ChildRow> rows,
                                                       const QString& path);

// --overview FOLDER --kinds-csv OUT: the class's mistakes of every child
// subfolder of the folders to path, failed as exportOverview fails; with a
// list, of the children on it only.
CommandResult exportClassMistakes(const QStringList& folders, const QDateTime& now,
                                  const QString& path,
                                  const std::optional<ClassRoster>& roster = std::nullopt);

} // namespace cifernok
