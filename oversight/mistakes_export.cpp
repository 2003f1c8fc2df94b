// SPDX-License-Identifier: GPL-3.0-or-later

#include "mistakes_export.h"

#include "platform/csv.h"
#include "records/mistakes_table.h"

namespace cifernok {

// Turns a report's text into a CSV table of its wrong answers. The command path reads the local
// report first and then passes its text to the same save function.
std::optional<QString> saveMistakes(QStringView reportText, const QString& path)
{
    return writeCsv(path, mistakesTable(reportText));
}

CommandResult exportMistakes(const DataDirectory& directory, const Clock& clock,
                             const QString& path)
{
    const CommandReport report = readCommandReport(directory, clock);
    if (!report.text)
        return {CommandStatus::Failed, report.problem + QStringLiteral("; ничего не записано")};
    // A value here is the reason of a failure; an empty optional means the file was written.
    if (const std::optional<QString> failure = saveMistakes(*report.text, path))
        return {CommandStatus::Failed, QStringLiteral("Не удалось записать файл ") + path +
                                           QStringLiteral(": ") + *failure};
    return {};
}

} // namespace cifernok
