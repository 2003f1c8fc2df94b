// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/error_kind.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace cifernok {

// A teacher's request for practice, one small file per child in a folder
// the teacher's computer sends and the children's computers receive:
// "<child's name>.ini", UTF-8 "key=value" lines under [assignment]. The
// teacher's program writes it; the child's program only reads it, and takes
// it as untrusted, since whoever can write into that folder may have put
// anything under the name.

// The examples an assignment asks for: one practice sheet of ten, or two.
inline constexpr int kAssignmentSheetExamples = 10;
inline constexpr qint64 kLongestAssignmentFile = 64 * 1024;

struct Assignment
{
    // Random, made when written: what the child's computer remembers once
    // the assignment is done, so that a file left in the folder is not set
    // twice while a new one under the same name is.
    QString id;
    QString childName; // whom it is for, as the teacher named the child
    // What the examples are aimed at, each aimable (engine/aimed_examples.h)
    // and named once, in the teacher's order.
    std::vector<ErrorKind> kinds;
    int count = kAssignmentSheetExamples; // 10 or 20
    QDateTime given;                      // with its offset; invalid when unknown
    QString from;                         // the teacher's name
};

// Whether an assignment may ask for this many examples: 10 or 20.
[[nodiscard]] bool isAssignmentCount(int count);

// The kind an assignment may name: the summary's name of an aimable kind,
// letter for letter; nothing for any other text.
[[nodiscard]] std::optional<ErrorKind> assignableKindNamed(QStringView name);
// The summary's names of the kinds, joined by separator.
QString kindNames(std::span<const ErrorKind> kinds, QStringView separator);
// Between the kinds of the file's kinds= line.
inline constexpr QStringView kAssignmentKindSeparator = u";";

// The file's name for the child, "<child's name>.ini", safe on every file
// system a synchronised folder may reach, under the rule of childFolderName
// (records/child_copy.h).
QString assignmentFileName(QStringView childName);

// The file's bytes: the [assignment] group with id, name, kinds (by
// kAssignmentKindSeparator), count, given (ISO 8601 with its offset) and
// from. Line breaks and other control characters in the values become
// blanks, so no value can add a line, and direction controls are left out.
QByteArray assignmentBytes(const Assignment& assignment);

// Why a file is no assignment for this child.
enum class AssignmentProblem
{
    Missing, // no file under the child's name, or no such folder
    NotRegular,
    Unreadable,
    TooLong, // more than kLongestAssignmentFile bytes
    NotUtf8,
    NoGroup,     // no [assignment] group
    MissingId,   // no id, or an empty one
    UnknownKind, // a kind that is no aimable kind's name
    NoKinds,
    BadCount,   // none, or other than 10 or 20
    OtherChild, // its name is not this child's
};

// The problem in words for the log.
QString assignmentProblemText(AssignmentProblem problem);

using AssignmentRead = std::variant<Assignment, AssignmentProblem>;

// The bytes read as the assignment for childName: unknown keys and lines
// outside [assignment] are skipped, the last of a key twice stands, the
// kinds are trimmed and empty ones skipped. The id and from are taken as
// assignmentBytes writes them, so an id of direction controls alone is none.
// A name= that is not childName (without direction controls, blanks around
// trimmed) is another child's; a file without it stands for the child whose
// name it has. An invalid given stays invalid.
[[nodiscard]] AssignmentRead readAssignment(QByteArrayView bytes, QStringView childName);

// The file for childName in folder, read as a regular file only and never
// past kLongestAssignmentFile bytes: a link, FIFO or device under its name
// is NotRegular, not followed or waited on. Reads only.
[[nodiscard]] AssignmentRead readAssignmentFile(const QString& folder, QStringView childName);

} // namespace cifernok
