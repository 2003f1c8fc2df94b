// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "attention.h"
#include "records/child_overview.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace cifernok {

// Which mistakes the class makes, for the teacher planning a lesson: the
// kinds of the rows' 30 days (ChildRow::kindsLastMonth), each with the
// children who keep making it. The bounds are the teacher's policy, named
// here once.

// A child keeps making a kind made this many times or more in the 30 days:
// the bound after which the overview asks the teacher to look at the child,
// so that a child it flags for a kind is a child listed under it.
inline constexpr qsizetype kClassKindTimes = kRepeatedKindCount;

struct ClassKindChild
{
    QString name;
    qsizetype times = 0; // the kind's wrong answers in the 30 days
    // The child's newest assignment was done and aimed at the kind.
    bool assignmentDone = false;
};

struct ClassKind
{
    ErrorKind kind{};
    qsizetype wrongAnswers = 0; // of the whole class in the 30 days
    // Those who made it kClassKindTimes times or more, most times first,
    // then by name.
    std::vector<ClassKindChild> children{};
    qsizetype assignmentsDone = 0; // of those children
};

// Every kind the rows show in their 30 days, the kinds most children keep
// making first, then in the order of the rules. Rows of one child (names
// the same without case and the blanks around) are one child, their counts
// added and the assignment done when any of the rows shows it done.
[[nodiscard]] std::vector<ClassKind> classMistakes(std::span<const ChildRow> rows);

// The table as the tab and its CSV show it, headings first: "Вид ошибки",
// the number of children, their names, how many of them did an assignment
// on the kind, and the class's wrong answers of the kind.
[[nodiscard]] std::vector<QStringList> classMistakesRows(std::span<const ClassKind> kinds);

// A child of a kind as the list of a kind's children says it: "Аня — 5 раз".
[[nodiscard]] QString classKindChildText(const ClassKindChild& child);

} // namespace cifernok
