// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_folder.h"

#include <QDir>
#include <QFileInfo>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

std::optional<FolderProblem> overviewFolderProblem(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return FolderProblem::Missing;
    if (!info.isDir())
        return FolderProblem::NotAFolder;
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
        break;
    }
    return u"Папку не прочитать: нет прав на чтение."_s;
}

QString folderStateText(const QString& folder, std::optional<FolderProblem> problem,
                        std::size_t copies)
{
    QString state;
    if (problem)
        state = folderProblemText(*problem);
    else if (copies == 0)
        state = u"В папке пока нет копий отчётов учеников. Строка ученика появится здесь, "
                u"как только копия придёт с его компьютера."_s;
    else
        state = u"Копий отчётов: "_s + QString::number(copies) +
                u". Двойной щелчок или Enter по строке открывает сводку ученика."_s;
    return u"Папка обмена: "_s + QDir::toNativeSeparators(folder) + u'\n' + state;
}

} // namespace cifernok
