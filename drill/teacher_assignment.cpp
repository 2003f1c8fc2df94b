// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_assignment.h"

#include "platform/program_settings.h"
#include "platform/records_log.h"
#include "records/done_assignments.h"
#include "records/worksheet.h"

namespace cifernok {

// Goes from the folder setting to the child's name, the file and the done ids; the first step that
// yields nothing usable ends the search.
std::optional<Assignment> pendingAssignment(const ProgramSettings& settings,
                                            const DataDirectory& data)
{
    const std::optional<QString> folder = settings.assignmentsFolder();
    if (!folder)
        return std::nullopt;
    const QString child = worksheetChildName(settings);
    AssignmentRead read = readAssignmentFile(*folder, child);
    if (const auto* problem = std::get_if<AssignmentProblem>(&read)) {
        if (*problem != AssignmentProblem::Missing)
            qCWarning(recordsLog).noquote()
                << "no assignment in" << *folder << QStringLiteral("for") << child
                << QStringLiteral(":") << assignmentProblemText(*problem);
        return std::nullopt;
    }
    Assignment& assignment = std::get<Assignment>(read);
    // The file may stay in the folder: once its id is recorded as done, it is passed over here.
    if (doneAssignmentIds(data).contains(assignment.id))
        return std::nullopt;
    // The name is a reference into the local variant, so without the move this return would copy
    // the assignment.
    return std::move(assignment);
}

} // namespace cifernok
