// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_export.h"

#include "attention.h"
#include "class_mistakes.h"
#include "class_overview.h"
#include "overview_folder.h"
#include "sharing_folder_rule.h"

#include "platform/csv.h"
#include "records/assignment_status.h"
#include "records/overview_table.h"

#include <variant>

namespace cifernok {

std::vector<QStringList> overviewExportRows(std::span<const ChildRow> rows, const QDateTime& now)
{
    std::vector<QStringList> table = overviewRows(rows);
    table.front() << QStringLiteral("Внимание");
    for (std::size_t i = 0; i < rows.size(); ++i)
        table[i + 1] << attentionText(rows[i], attentionReasons(rows[i], now));
    return table;
}

std::optional<QString> saveOverview(std::span<const ChildRow> rows, const QDateTime& now,
                                    const QString& path)
{
    return writeCsv(path, overviewExportRows(rows, now));
}

namespace {

CommandResult writeFailure(const QString& path, const QString& reason)
{
    return {CommandStatus::Failed,
            QStringLiteral("Не удалось записать файл ") + path + QStringLiteral(": ") + reason};
}

// The rows of the folders for a table at path, one a child, or why there is
// no table.
std::variant<std::vector<ChildRow>, CommandResult>
readForTable(const QStringList& folders, const QDateTime& now, const QString& path)
{
    for (const QString& folder : folders) {
        if (const std::optional<QString> refused = sharingFolderRefusal(path, folder))
            return writeFailure(path, *refused);
    }
    // An empty table for a folder that is not there would look like a class
    // without copies; the teacher should learn that the name was wrong.
    ClassOverview read = readClassOverview(folders, now);
    if (!read.problems.isEmpty())
        return CommandResult{CommandStatus::Failed,
                             read.problems.front() + QStringLiteral("; ничего не записано")};
    // Listed, a folder without the right to look into it still shows no
    // subfolder: the same empty table.
    for (const QString& folder : folders) {
        if (overviewFolderProblem(folder) == FolderProblem::Unreadable)
            return CommandResult{CommandStatus::Failed,
                                 QStringLiteral("Не удалось прочитать папку ") + folder +
                                     QStringLiteral(": нет прав на чтение; ничего не записано")};
    }
    return shownRows(read.rows);
}

} // namespace

CommandResult exportOverview(const QStringList& folders, const QDateTime& now, const QString& path,
                             const std::optional<QString>& assignmentsFolder)
{
    auto table = readForTable(folders, now, path);
    if (const auto* failed = std::get_if<CommandResult>(&table))
        return *failed;
    std::vector<ChildRow>& rows = std::get<std::vector<ChildRow>>(table);
    if (assignmentsFolder) {
        for (ChildRow& row : rows)
            row.assignmentGiven = writtenAssignmentGiven(*assignmentsFolder, row.name);
    }
    if (const std::optional<QString> failure = saveOverview(rows, now, path))
        return writeFailure(path, *failure);
    return {};
}

std::optional<QString> saveClassMistakes(std::span<const ChildRow> rows, const QString& path)
{
    return writeCsv(path, classMistakesRows(classMistakes(rows)));
}

CommandResult exportClassMistakes(const QStringList& folders, const QDateTime& now,
                                  const QString& path)
{
    const auto table = readForTable(folders, now, path);
    if (const auto* failed = std::get_if<CommandResult>(&table))
        return *failed;
    if (const std::optional<QString> failure =
            saveClassMistakes(std::get<std::vector<ChildRow>>(table), path))
        return writeFailure(path, *failure);
    return {};
}

} // namespace cifernok
