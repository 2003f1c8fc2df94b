// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstddef>
#include <optional>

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

} // namespace cifernok
