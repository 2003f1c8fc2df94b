// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "class_roster.h"
#include "command_access.h"

#include "platform/program_settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace cifernok {

// The class of that name among the teacher's (--class NAME, the window's
// choice), compared as children's names are (childKey); nothing when there
// is none.
[[nodiscard]] std::optional<TeacherClass> findClass(const std::vector<TeacherClass>& classes,
                                                    const QString& name);

// Why --class NAME names no class, with the names there are:
// "Класса «5Б» нет в настройках учителя; классы: 5А, 6А" (or "…; классов
// нет" when none is kept).
[[nodiscard]] QString unknownClassText(const QString& name,
                                       const std::vector<TeacherClass>& classes);

// What --class NAME and --roster FILE choose for a command: the folders to
// read, the class's and those given besides it; the list to apply,
// --roster's in place of the class's, none when neither names one; and the
// class the overview window starts with: the class, its list replaced by
// --roster's, or for a --roster alone a class without a name or folders, of
// that list.
struct ClassChoice
{
    QStringList folders;
    std::optional<ClassRoster> roster{};
    std::optional<TeacherClass> startClass{};
};

// Failed with unknownClassText for a class that is not among the teacher's,
// and with the failure's text (readRoster) for a list that cannot be read:
// then nothing is read or written at all.
[[nodiscard]] std::variant<ClassChoice, CommandResult>
chooseClass(const std::vector<TeacherClass>& classes, const std::optional<QString>& className,
            const std::optional<QString>& rosterPath, const QStringList& folders);

// Who gets an assignment: the children named, else every child of the
// chosen list, by the name the child's copies in the chosen folders write
// (the list's for a child without one), as the child's own computer looks
// for its file; Failed when there is neither.
[[nodiscard]] std::variant<QStringList, CommandResult>
assignedChildren(const ClassChoice& choice, const QStringList& named, const QDateTime& now);

} // namespace cifernok
