// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_runs.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace cifernok {

// How the teacher's newest assignment went, as a child's copy of the report
// tells it: the teacher's side of the road the assignment went out on.

struct AssignmentShown
{
    // When its first sheet was laid out, local to the child's computer;
    // invalid when the report lost it.
    QDateTime begun;
    bool done = false;
    QDate doneDate;   // the day of the run it was done in; invalid when unknown
    QString doneTime; // hh:mm:ss as the report has it; empty until done
    // On its sheets, over every run it took.
    qsizetype wrongAnswers = 0;
    std::vector<ErrorKind> kinds{}; // as its records name them
    // The runs it was laid out in, by index: the first and the last.
    qsizetype firstRun{};
    qsizetype lastRun{};
};

// Every assignment the runs show, oldest first. An assignment left
// unfinished is laid out again at the next start, so the runs after it that
// begin the same kinds are the same assignment's, until it is done: its
// wrong answers are theirs together, and it was begun in the first of them.
[[nodiscard]] std::vector<AssignmentShown> assignmentsShown(std::span<const ReportRun> runs);

// The newest of them; nothing when none of the runs began one.
[[nodiscard]] std::optional<AssignmentShown> newestAssignment(std::span<const ReportRun> runs);

// The overview's "Задание" for a child: "выполнено 03.01 в 10:12, ошибок 2",
// "начато, не выполнено", "не начато" for an assignment written for the child
// (given: when, with its offset) that the copy does not show begun, and "—"
// for none shown and none written. An assignment written after the newest
// one shown was begun is the newest, and not begun yet.
// When the assignment the teacher's computer wrote into folder for child was
// given (invalid when its file does not say); nothing when the folder holds
// none for the child, or none that the child's computer would take.
[[nodiscard]] std::optional<QDateTime> writtenAssignmentGiven(const QString& folder,
                                                              const QString& child);

QString assignmentStatusText(const std::optional<AssignmentShown>& shown,
                             const std::optional<QDateTime>& given);

} // namespace cifernok
