// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "class_overview.h"

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace cifernok {

// A class's list of children, as the teacher keeps it: a name a line.
struct ClassRoster
{
    // Without the blanks around them and without direction controls, each
    // child once (childKey), in the list's order.
    QStringList names;
};

// Why a list could not be read, as the teacher reads it: "Не удалось
// прочитать список класса <path>: <reason>".
struct RosterFailure
{
    QString text;
};

// A list is a short text: anything longer is no list of a class.
inline constexpr qint64 kLongestRoster = qint64(1) << 20;

// The list in a regular file of UTF-8 text of at most kLongestRoster bytes;
// a byte order mark, empty lines and lines of blanks are skipped. A file
// that is missing, no regular file, too long, unreadable or no text (not
// UTF-8, a NUL) is a failure, never a list of what it happens to hold.
[[nodiscard]] std::variant<ClassRoster, RosterFailure> readRoster(const QString& path);

// Whether the name is on the list, compared as the overview compares
// children (childKey).
[[nodiscard]] bool isOnRoster(const ClassRoster& roster, const QString& name);

// What the row of a listed child without a copy says where a copy's
// problem stands: "нет копии".
QString noCopyText();

// The rows the list tells the overview: those of its children, and for each
// listed child without one a row of the listed name with noCopyText() as
// its problem and no copies, stale, in a folder no subfolder can have
// (noCopyFolder); the rows of children not on the list apart. Each part
// sorted as mergeChildRows sorts.
struct RosterRows
{
    std::vector<ClassRow> listed;
    std::vector<ClassRow> apart;
};
[[nodiscard]] RosterRows applyRoster(std::vector<ClassRow> rows, const ClassRoster& roster);

// The folder that tells the row of a listed child without a copy apart from
// the others: it holds a '/', which a subfolder's name never does.
[[nodiscard]] QString noCopyFolder(const QString& name);
[[nodiscard]] bool isNoCopyFolder(const QString& folder);

} // namespace cifernok
