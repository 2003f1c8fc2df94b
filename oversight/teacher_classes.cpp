// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_classes.h"

#include "class_overview.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cifernok {

// Turns a command's class name and list path into one choice of folders and children's names, and
// that choice into the children who get an assignment. chooseClass looks the class up and reads
// its list at once, so an unknown name or an unreadable list ends the command before
// assignedChildren has a choice to work on. A failure travels in the same variant as the result,
// as a CommandResult carrying the text to show.
std::optional<TeacherClass> findClass(const std::vector<TeacherClass>& classes, const QString& name)
{
    const QString key = childKey(name);
    const auto found = std::find_if(classes.begin(), classes.end(),
                                    [&](const TeacherClass& c) { return childKey(c.name) == key; });
    if (found == classes.end())
        return std::nullopt;
    return *found;
}

QString unknownClassText(const QString& name, const std::vector<TeacherClass>& classes)
{
    QStringList names;
    for (const TeacherClass& kept : classes)
        names << kept.name;
    return u"Класса «"_s + name.trimmed() + u"» нет в настройках учителя; "_s +
           (names.isEmpty() ? u"классов нет"_s : u"классы: "_s + names.join(u", "_s));
}

std::variant<ClassChoice, CommandResult> chooseClass(const std::vector<TeacherClass>& classes,
                                                     const std::optional<QString>& className,
                                                     const std::optional<QString>& rosterPath,
                                                     const QStringList& folders)
{
    ClassChoice choice{folders};
    if (className) {
        choice.startClass = findClass(classes, *className);
        if (!choice.startClass)
            return CommandResult{CommandStatus::Failed, unknownClassText(*className, classes)};
        // The class's folders come first; one that is also given with the command stands in the
        // list twice.
        choice.folders = choice.startClass->folders + folders;
    }
    if (rosterPath) {
        if (!choice.startClass)
            choice.startClass = TeacherClass{};
        // startClass is a copy, so the teacher's own settings keep their list.
        choice.startClass->roster = *rosterPath;
    }
    // A class without a list is no failure here: roster stays empty, and assignedChildren refuses
    // only when no child is named either.
    if (!choice.startClass || choice.startClass->roster.isEmpty())
        return choice;
    auto read = readRoster(choice.startClass->roster);
    if (const auto* failure = std::get_if<RosterFailure>(&read))
        return CommandResult{CommandStatus::Failed, failure->text};
    choice.roster = std::move(std::get<ClassRoster>(read));
    return choice;
}

std::variant<QStringList, CommandResult>
assignedChildren(const ClassChoice& choice, const QStringList& named, const QDateTime& now)
{
    if (!named.isEmpty())
        return named;
    // A list that was read but holds no names falls through to the failure below, which words the
    // two cases differently.
    if (choice.roster && !choice.roster->names.isEmpty()) {
        QStringList children;
        for (const ClassRow& row :
             applyRoster(readClassOverview(choice.folders, now).rows, *choice.roster).listed)
            children << row.row.name;
        return children;
    }
    // chooseClass reads a roster only by way of startClass, so with a roster startClass is set;
    // without one it may be empty, hence value_or.
    const QString what =
        choice.roster
            ? u"в списке класса "_s + choice.startClass->roster + u" нет ни одного имени"_s
            : u"у класса «"_s + choice.startClass.value_or(TeacherClass{}).name +
                  u"» нет списка учеников"_s;
    return CommandResult{CommandStatus::Failed,
                         what + u": задайте, кому задание, «--to ИМЯ[,ИМЯ…]»"_s};
}

} // namespace cifernok
