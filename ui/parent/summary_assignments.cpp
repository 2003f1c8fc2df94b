// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_assignments.h"

#include "run_fields.h"

#include "records/assignment_file.h"

namespace cifernok {

// Words one assignment for the summary by looking up its runs by index and joining their dates
// with fixed Russian phrases. The indexes in AssignmentShown count into the runs passed beside it,
// so both must come from the same report.
QString assignmentBegunText(const AssignmentShown& shown, const std::vector<ReportRun>& runs)
{
    const ReportRun& first = runs[std::size_t(shown.firstRun)];
    return runDateText(first) + u' ' + first.assignment->startTime.text();
}

QString assignmentDoneText(const AssignmentShown& shown, const std::vector<ReportRun>& runs)
{
    // lastRun and doneTime are read only past this test; an unfinished assignment gets the fixed
    // words.
    if (!shown.done)
        return QStringLiteral("не выполнено");
    return runDateText(runs[std::size_t(shown.lastRun)]) + u' ' + shown.doneTime;
}

QString assignmentHeading(const AssignmentShown& shown)
{
    return QStringLiteral("Задание учителя: ") + kindNames(shown.kinds, u", ");
}

QString assignmentWhenText(const AssignmentShown& shown, const std::vector<ReportRun>& runs)
{
    const QString begun = QStringLiteral("Начато: ") + assignmentBegunText(shown, runs);
    if (!shown.done)
        return begun + QStringLiteral("; не выполнено.");
    return begun + QStringLiteral("; выполнено: ") + assignmentDoneText(shown, runs) + u'.';
}

} // namespace cifernok
