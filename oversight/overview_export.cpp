// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_export.h"

#include "attention.h"
#include "class_overview.h"
#include "overview_folder.h"
#include "sharing_folder_rule.h"

#include "platform/csv.h"
#include "records/assignment_status.h"
#include "records/overview_table.h"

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

CommandResult exportOverview(const QStringList& folders, const QDateTime& now, const QString& path,
                             const std::optional<QString>& assignmentsFolder)
{
    const auto failed = [&path](const QString& reason) {
        return CommandResult{CommandStatus::Failed, QStringLiteral("Не удалось записать файл ") +
                                                        path + QStringLiteral(": ") + reason};
    };
    for (const QString& folder : folders) {
        if (const std::optional<QString> refused = sharingFolderRefusal(path, folder))
            return failed(*refused);
    }
    // An empty table for a folder that is not there would look like a class
    // without copies; the teacher should learn that the name was wrong.
    ClassOverview read = readClassOverview(folders, now);
    if (!read.problems.isEmpty())
        return {CommandStatus::Failed,
                read.problems.front() + QStringLiteral("; ничего не записано")};
    // Listed, a folder without the right to look into it still shows no
    // subfolder: the same empty table.
    for (const QString& folder : folders) {
        if (overviewFolderProblem(folder) == FolderProblem::Unreadable)
            return {CommandStatus::Failed,
                    QStringLiteral("Не удалось прочитать папку ") + folder +
                        QStringLiteral(": нет прав на чтение; ничего не записано")};
    }
    std::vector<ChildRow> rows = shownRows(read.rows);
    if (assignmentsFolder) {
        for (ChildRow& row : rows)
            row.assignmentGiven = writtenAssignmentGiven(*assignmentsFolder, row.name);
    }
    if (const std::optional<QString> failure = saveOverview(rows, now, path))
        return failed(*failure);
    return {};
}

} // namespace cifernok
