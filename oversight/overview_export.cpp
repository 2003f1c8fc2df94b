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

// Builds the class tables from child rows and writes them as CSV, either as an overview with one
// row a child or as the class's mistakes. Both export commands first go through readForTable,
// which returns the rows or a finished failure that the caller passes on unchanged. Only after
// that is the table composed and written, so a refused path or an unreadable folder stops the
// command before the file is touched. Rows travel in two parts, listed and apart, and the second
// part is empty when there is no roster.
std::vector<QStringList> overviewExportRows(std::span<const ChildRow> rows, const QDateTime& now)
{
    std::vector<QStringList> table = overviewRows(rows);
    // The first row is the header, so overviewRows has to return that row even when there are no
    // children.
    table.front() << QStringLiteral("Внимание");
    // The header shifts the rows by one: child 0 is in table[1] and child 1 in table[2]. This
    // holds only while overviewRows keeps one row a child in the order of rows.
    for (std::size_t i = 0; i < rows.size(); ++i)
        table[i + 1] << attentionText(rows[i], attentionReasons(rows[i], now));
    return table;
}

QString notOnRosterRemark()
{
    return QStringLiteral("Нет в списке класса");
}

std::vector<QStringList> overviewExportRows(std::span<const ChildRow> listed,
                                            std::span<const ChildRow> apart, const QDateTime& now)
{
    std::vector<QStringList> table = overviewExportRows(listed, now);
    std::vector<QStringList> others = overviewExportRows(apart, now);
    // The column is found by its title, so the text here must stay the same as the title
    // overviewRows writes. The index serves both tables, as both have the same header.
    const qsizetype remark = table.front().indexOf(QStringLiteral("Примечание"));
    // Starts after the header of the second table, which would otherwise stand in the middle of
    // the joined one. With nobody apart the loop does not run and the table stays as it was.
    for (auto row = others.begin() + 1; row != others.end(); ++row) {
        // A reference, so the cell is changed in place. An empty remark becomes "Нет в списке
        // класса"; a remark "X" becomes "X. Нет в списке класса".
        QString& says = (*row)[remark];
        // Joined as the remarks of one row are.
        says += (says.isEmpty() ? QString() : QStringLiteral(". ")) + notOnRosterRemark();
        table.push_back(std::move(*row));
    }
    return table;
}

std::optional<QString> saveOverview(std::span<const ChildRow> rows, const QDateTime& now,
                                    const QString& path)
{
    return writeCsv(path, overviewExportRows(rows, now));
}

std::optional<QString> saveOverview(std::span<const ChildRow> listed,
                                    std::span<const ChildRow> apart, const QDateTime& now,
                                    const QString& path)
{
    return writeCsv(path, overviewExportRows(listed, apart, now));
}

namespace {

CommandResult writeFailure(const QString& path, const QString& reason)
{
    return {CommandStatus::Failed,
            QStringLiteral("Не удалось записать файл ") + path + QStringLiteral(": ") + reason};
}

// The rows of a table: the class's, or its list's and the others apart.
struct TableRows
{
    std::vector<ChildRow> listed;
    std::vector<ChildRow> apart{};
};

// The rows of the folders for a table at path, one a child, or why there is
// no table.
std::variant<TableRows, CommandResult> readForTable(const QStringList& folders,
                                                    const QDateTime& now, const QString& path,
                                                    const std::optional<ClassRoster>& roster)
{
    // The path is held against every folder before any is read, so lying in just one of them
    // refuses the whole export.
    for (const QString& folder : folders) {
        if (const std::optional<QString> refused = sharingFolderRefusal(path, folder))
            return writeFailure(path, *refused);
    }
    // An empty table for a folder that is not there would look like a class
    // without copies; the teacher should learn that the name was wrong.
    ClassOverview read = readClassOverview(folders, now);
    // One folder with a problem fails the whole table, and only the first problem is told.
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
    // Without a roster apart stays empty, and the two-part save then gives the same table as the
    // plain one.
    if (!roster)
        return TableRows{shownRows(read.rows)};
    // The rows are moved into applyRoster, so read.rows must not be used after this line.
    const RosterRows rows = applyRoster(std::move(read.rows), *roster);
    return TableRows{shownRows(rows.listed), shownRows(rows.apart)};
}

} // namespace

CommandResult exportOverview(const QStringList& folders, const QDateTime& now, const QString& path,
                             const std::optional<QString>& assignmentsFolder,
                             const std::optional<ClassRoster>& roster)
{
    auto table = readForTable(folders, now, path, roster);
    if (const auto* failed = std::get_if<CommandResult>(&table))
        return *failed;
    TableRows& rows = std::get<TableRows>(table);
    // Without an assignments folder the rows keep the assignmentGiven they came with.
    if (assignmentsFolder) {
        // Pointers to the two vectors, because an initializer list of the vectors themselves would
        // hold copies and the values set below would be lost.
        for (std::vector<ChildRow>* part : {&rows.listed, &rows.apart}) {
            for (ChildRow& row : *part)
                row.assignmentGiven = writtenAssignmentGiven(*assignmentsFolder, row.name);
        }
    }
    if (const std::optional<QString> failure = saveOverview(rows.listed, rows.apart, now, path))
        return writeFailure(path, *failure);
    return {};
}

std::optional<QString> saveClassMistakes(std::span<const ChildRow> rows, const QString& path)
{
    return writeCsv(path, classMistakesRows(classMistakes(rows)));
}

CommandResult exportClassMistakes(const QStringList& folders, const QDateTime& now,
                                  const QString& path, const std::optional<ClassRoster>& roster)
{
    const auto table = readForTable(folders, now, path, roster);
    if (const auto* failed = std::get_if<CommandResult>(&table))
        return *failed;
    // Only the listed rows count: with a roster the children apart are left out, without one
    // listed is the whole class.
    if (const std::optional<QString> failure =
            saveClassMistakes(std::get<TableRows>(table).listed, path))
        return writeFailure(path, *failure);
    return {};
}

} // namespace cifernok
