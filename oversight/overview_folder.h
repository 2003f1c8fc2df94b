// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

namespace cifernok {

// Why a sharing folder is no folder the overview can read, judged before it
// is read: a folder without the right to look into it would list no
// subfolders, and an empty overview would look like a class without copies.
// The window and the command without it keep this one rule.
enum class FolderProblem
{
    Missing,
    NotAFolder,
    Unreadable, // no right to list it or to look into it
};

// The problem of folder; nothing when it is a folder to read.
[[nodiscard]] std::optional<FolderProblem> overviewFolderProblem(const QString& folder);

// The problem in the window's words, one sentence.
QString folderProblemText(FolderProblem problem);

// What the window says above its rows: the folder's path, and under it the
// folder's problem, or that no copy has come yet, or how many there are and
// how a summary opens.
QString folderStateText(const QString& folder, std::optional<FolderProblem> problem,
                        std::size_t copies);

// The same for several folders: each folder's path, with its problem after
// it where it has one, then that no copy has come yet or how many there are.
QString foldersStateText(const QStringList& folders,
                         const std::vector<std::optional<FolderProblem>>& problems,
                         std::size_t copies);

} // namespace cifernok
