// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_folder.h"

#include <QDir>
#include <QFileInfo>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

// Judges whether a sharing folder can be read and words the result for the window. The check
// yields a problem or nothing, and the text functions take that result together with the number of
// copies, so they do not look at the disk themselves. With one folder a problem takes the place of
// the count; with several, each problem stands beside its path and the count still follows.
std::optional<FolderProblem> overviewFolderProblem(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return FolderProblem::Missing;
    // Asked after exists(), since isDir() is false for a missing path too and would call it a
    // file.
    if (!info.isDir())
        return FolderProblem::NotAFolder;
    // On a directory the execute right is what allows reaching the entries inside, so the read
    // right alone is not enough.
    if (!info.isReadable() || !info.isExecutable())
        return FolderProblem::Unreadable;
    return std::nullopt;
}

QString folderProblemText(FolderProblem problem)
{
    switch (problem) {
    case FolderProblem::Missing:
        return u"Такой папки нет. Проверьте путь к папке обмена."_s;
    case FolderProblem::NotAFolder:
        return u"Это не папка, а файл. Укажите папку обмена."_s;
    case FolderProblem::Unreadable:
        // Leaves the switch for the return below it, so the function returns a text on every path.
        break;
    }
    return u"Папку не прочитать: нет прав на чтение."_s;
}

namespace {

QString copiesText(std::size_t copies)
{
    if (copies == 0)
        return u"В папке пока нет копий отчётов учеников. Строка ученика появится здесь, "
               u"как только копия придёт с его компьютера."_s;
    return u"Копий отчётов: "_s + QString::number(copies) +
           u". Двойной щелчок или Enter по строке открывает сводку ученика."_s;
}

} // namespace

QString folderStateText(const QString& folder, std::optional<FolderProblem> problem,
                        std::size_t copies)
{
    const QString state = problem ? folderProblemText(*problem) : copiesText(copies);
    return u"Папка обмена: "_s + QDir::toNativeSeparators(folder) + u'\n' + state;
}

QString foldersStateText(const QStringList& folders,
                         const std::vector<std::optional<FolderProblem>>& problems,
                         std::size_t copies)
{
    QString text = u"Папки обмена:"_s;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        text += u"\n"_s + QDir::toNativeSeparators(folders[i]);
        // problems is matched to folders by index and may be shorter; a folder beyond its end is
        // shown without a problem.
        if (std::size_t(i) < problems.size() && problems[std::size_t(i)])
            text += u" — "_s + folderProblemText(*problems[std::size_t(i)]);
    }
    // Zero copies has its own wording here because copiesText(0) speaks of a single folder.
    return text + u'\n' +
           (copies == 0 ? u"В папках пока нет копий отчётов учеников. Строка "
                          u"ученика появится здесь, как только копия придёт с "
                          u"его компьютера."_s
                        : copiesText(copies));
}

} // namespace cifernok
