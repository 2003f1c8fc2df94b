// SPDX-License-Identifier: GPL-3.0-or-later

#include "assignment_status.h"

#include "assignment_file.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

// Folds a report's runs, in order, into the assignments they show, and words the newest one for a
// child. assignmentsShown does the grouping in one pass, newestAssignment keeps its last entry,
// and assignmentStatusText weighs that against the time writtenAssignmentGiven found. The start
// time made here goes into begun and may be invalid, which writtenSince then answers with false.
QDateTime beganAt(const ReportRun& run)
{
    const QDate date = run.date.day();
    const QTime time = run.assignment->startTime.time();
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QString doneText(const AssignmentShown& shown)
{
    const QString day =
        shown.doneDate.isValid() ? shown.doneDate.toString(u"dd.MM"_s) + u' ' : QString();
    return u"выполнено "_s + day + u"в "_s + shown.doneTime.left(5) + u", ошибок "_s +
           QString::number(shown.wrongAnswers);
}

// Whether the file written was given after the shown one was begun; the
// report's times are the child's computer's wall times, taken as this
// computer's, as the overview takes every time of the report.
bool writtenSince(const AssignmentShown& shown, const QDateTime& given)
{
    if (!given.isValid() || !shown.begun.isValid())
        return false;
    const QDateTime local = given.toLocalTime();
    // Strictly later: an assignment given at the very moment the shown one began does not replace
    // it.
    return QDateTime(local.date(), local.time()) > shown.begun;
}

} // namespace

std::vector<AssignmentShown> assignmentsShown(std::span<const ReportRun> runs)
{
    std::vector<AssignmentShown> shown;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ReportRun& run = runs[i];
        if (!run.assignment)
            continue;
        const RunAssignment& laid = *run.assignment;
        // Evaluated before push_back, while back() is still the previous assignment. Three runs of
        // the same kinds, the second one done, give two entries: runs 0 to 1, then run 2. Runs
        // without an assignment are passed over and do not end one.
        const bool goesOn =
            !shown.empty() && !shown.back().done && shown.back().kinds == laid.kinds;
        if (!goesOn) {
            shown.push_back({beganAt(run), false, {}, {}, 0, laid.kinds, qsizetype(i)});
        }
        // Taken after push_back, which may move the elements.
        AssignmentShown& current = shown.back();
        current.wrongAnswers += laid.wrongAnswers;
        current.lastRun = qsizetype(i);
        if (laid.done) {
            current.done = true;
            current.doneDate = run.date.day();
            current.doneTime = laid.doneTime.text();
        }
    }
    return shown;
}

std::optional<AssignmentShown> newestAssignment(std::span<const ReportRun> runs)
{
    std::vector<AssignmentShown> shown = assignmentsShown(runs);
    if (shown.empty())
        return std::nullopt;
    return std::move(shown.back());
}

std::optional<QDateTime> writtenAssignmentGiven(const QString& folder, const QString& child)
{
    const AssignmentRead read = readAssignmentFile(folder, child.trimmed());
    // An invalid given still returns a filled optional: with nothing shown that reads as not
    // begun, otherwise the report's state stands.
    if (const auto* assignment = std::get_if<Assignment>(&read))
        return assignment->given;
    return std::nullopt;
}

QString assignmentStatusText(const std::optional<AssignmentShown>& shown,
                             const std::optional<QDateTime>& given)
{
    if (!shown)
        return given ? u"не начато"_s : u"—"_s;
    if (given && writtenSince(*shown, *given))
        return u"не начато"_s;
    return shown->done ? doneText(*shown) : u"начато, не выполнено"_s;
}

} // namespace cifernok
