// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet_file.h"

#include "file_dialog.h"
#include "worksheet_document.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// The worksheet is no record; its failures are told where it was asked for
// and logged here.
Q_LOGGING_CATEGORY(worksheetLog, "cifernok.worksheet")

// A name as a file name: a slash would make it a folder.
QString suggestedFileName(const QString& childName)
{
    // A name of blanks alone is trimmed to nothing and gives the title without the dash.
    QString name = childName.trimmed();
    name.replace(u'/', u'-');
    return name.isEmpty() ? u"Работа над ошибками.pdf"_s
                          : u"Работа над ошибками — "_s + name + u".pdf"_s;
}

} // namespace

WorksheetOutcome nothingToPractiseOutcome()
{
    return {u"Лист не составлен"_s, nothingToPractiseText()};
}

WorksheetOutcome saveWorksheetTo(const Worksheet& sheet, QString path)
{
    // Case does not count, so "list.PDF" keeps its name while "list" becomes "list.pdf". The
    // suffix goes on before the name is taken for the status, so the parent is told the file name
    // the save was given.
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    const QString name = QFileInfo(path).fileName();
    if (const std::optional<QString> failure = saveWorksheetPdf(sheet, path)) {
        // The log gets the whole path, the status line only the file name; the reason goes to
        // both.
        qCWarning(worksheetLog).noquote()
            << "cannot save the worksheet as" << path << u":"_s << *failure;
        return {u"Не удалось сохранить лист в файл "_s + name, *failure};
    }
    return {u"Лист сохранён в файл "_s + name};
}

WorksheetPathChooser worksheetSaveDialog()
{
    return [](QWidget* window, const QString& childName,
              const std::function<void(const QString&)>& chosen) {
        openFileDialog(window,
                       {u"Сохранить лист для работы над ошибками"_s,
                        QDir::home().filePath(suggestedFileName(childName)), u"PDF (*.pdf)"_s,
                        u"pdf"_s},
                       chosen);
    };
}

CommandResult exportWorksheet(const DataDirectory& directory, const Clock& clock,
                              const QString& childName, RandomSource& random, const QString& path)
{
    // The report and the plan are both checked before path is touched, which is what lets their
    // messages say that nothing was written. The message of a failed save makes no such claim.
    const CommandReport report = readCommandReport(directory, clock);
    if (!report.text)
        return {CommandStatus::Failed, report.problem + u"; ничего не записано"_s};
    const WorksheetPlan plan = planWorksheet(*report.text, childName, clock, random);
    // Null when the plan holds something other than a Worksheet. The pointer leads into plan, not
    // to a copy, so plan has to live until the save is done.
    const auto* sheet = std::get_if<Worksheet>(&plan);
    if (!sheet)
        return {CommandStatus::Failed, u"Лист для работы над ошибками не составлен: "_s +
                                           nothingToPractiseText() + u"; ничего не записано"_s};
    if (const std::optional<QString> failure = saveWorksheetPdf(*sheet, path))
        return {CommandStatus::Failed, u"Не удалось записать файл "_s + path + u": "_s + *failure};
    return {};
}

} // namespace cifernok
