// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "command_access.h"

#include "engine/error_kind.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace cifernok {

class Clock;
class ProgramSettings;
struct ChildRow;

// The teacher's side of an assignment (records/assignment_file.h): one file
// for each child named, in the folder the teacher's computer sends to the
// children's.

struct AssignmentRequest
{
    QString folder;       // where the files go; it must be there
    QStringList children; // as the teacher names them, each once
    // "KIND;KIND" as typed, by the summary's names of aimable kinds; nothing
    // takes each child's own kinds from the copies in overviewFolders.
    std::optional<QString> kinds;
    int count = 10; // 10 or 20
    QStringList overviewFolders;
};

struct AssignmentsWritten
{
    CommandResult result;
    // One line for each file written, for stdout.
    QStringList lines;
};

// The kinds a child's assignment aims at without --kinds: the worksheet's
// rule (worksheetKinds, records/worksheet.h) over the child's copies from
// every computer in the sharing folders, read as one report: the kinds that
// came back in the last 30 days, else the most frequent of all. Nothing when
// the child has no copy there, or none of their mistakes can be aimed at;
// problem then says why, in the command's words.
struct ChildKinds
{
    std::vector<ErrorKind> kinds;
    QString problem{};
};
ChildKinds childKinds(const QString& child, const QStringList& overviewFolders, const Clock& clock);
// The same over the rows a sharing folder was read into, for many children
// without reading it again for each.
ChildKinds childKindsIn(const QString& child, const QString& folder, std::span<const ChildRow> rows,
                        const Clock& clock);

// A child's assignment as the teacher chose it in the overview.
struct ChildChoice
{
    QString child;
    std::vector<ErrorKind> kinds; // aimable, each once
};

// --assign: every child's assignment decided first, so a bad kind, count or
// folder, or a child without kinds, writes nothing (Failed with the reason);
// then the files, each replaced whole, given now with its offset from UTC
// and from the teacher. A file that cannot be written stops there, the ones
// before it written and listed. No file goes into a sharing folder read for
// the kinds. The password rule is the caller's (runUnderPasswordRule).
AssignmentsWritten writeAssignments(const AssignmentRequest& request, const QString& teacher,
                                    const Clock& clock);
// The same for kinds chosen a child at a time (request's children and kinds
// left out): a child with none chosen, or one that cannot be aimed at,
// writes nothing either.
AssignmentsWritten writeChosenAssignments(const AssignmentRequest& request,
                                          std::span<const ChildChoice> choices,
                                          const QString& teacher, const Clock& clock);

// Whose assignment it is: the setting teacher/name, else the account's name.
QString assignmentTeacherName(const ProgramSettings& settings);

} // namespace cifernok
