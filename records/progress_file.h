// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "password_field.h"

#include "platform/clock.h"
#include "platform/data_directory.h"
#include "platform/write_result.h"

#include <QString>
#include <optional>
#include <variant>

namespace cifernok {

// The one record of the progress file: "lastCompletion","passwordField" CR LF,
// and nothing else.
// Every operation opens, uses and closes the file within the call; writes
// replace it atomically, so it always holds the old record or the new one.

// What lastCompletion says until the division sheet is first solved.
QString neverSolvedText();

struct ProgressRecord
{
    QString lastCompletion; // neverSolvedText() or a todayText()
    PasswordField passwordField;
};

enum class ProgressFailure
{
    Missing, // no progress file: the first run
    // It cannot be opened, or it is damaged: anything but the one line a
    // writer of the record makes.
    Unreadable,
    // A link, FIFO, device or directory in its place: unreadable, and no
    // write mends it, since none goes through such a thing.
    NotRegular,
};

using ProgressRead = std::variant<ProgressRecord, ProgressFailure>;

// A record, and so the file, is that one line: lastCompletion is exactly
// neverSolvedText() or a todayText(), no blank, quote or other character is
// added to either field, and only CR LF follows. A file with more in it (a
// second line, anything after the fields, a first field that is no such
// date) is damaged, never a record; a password in clear is only read from the
// line an older version wrote. Only the first kLongestProgressRecord bytes
// are read, and a file longer than that is damaged too.
inline constexpr qint64 kLongestProgressRecord = 64 * 1024;
ProgressRead readProgress(const DataDirectory& directory);

// Why the record could not be read, for the log and a window that says so.
struct ProgressProblem
{
    ProgressFailure failure = ProgressFailure::Unreadable;
    // The system's words when the file itself could not be read; empty for a
    // missing file, for something else in its place and for a damaged record.
    QString reason{};
};
using ProgressReadWithReason = std::variant<ProgressRecord, ProgressProblem>;
ProgressReadWithReason readProgressWithReason(const DataDirectory& directory);

// Writes the record whole. A clear field is written as a verifier of the same
// password. A failure when nothing was written, and nothing is written that
// would read back as another record or a damaged one (a lastCompletion that
// is no date text).
WriteResult writeProgress(const DataDirectory& directory, const QString& lastCompletion,
                          const PasswordField& passwordField);

// The writers below read the record just before writing and replace only
// their own field, so neither undoes what the other wrote in between. A
// record they cannot read is a refusal.

// lastCompletion becomes today's date. Nothing is written when the record
// cannot be read, since its password field would be lost.
WriteResult recordCompletion(const DataDirectory& directory, const Clock& clock);

// The password field that is now on disk, or nothing when nothing was
// written. A missing record is written again with the never-solved text; an
// unreadable one is left alone, since it may still hold a completion.
[[nodiscard]] std::optional<PasswordField> changePassword(const DataDirectory& directory,
                                                          QStringView newPassword);
// The same for a verifier already made. A failure when nothing was written.
WriteResult storePasswordField(const DataDirectory& directory, const PasswordField& field);

// A record holding a password in clear gets a verifier of the same password.
// A failure when such a record could not be rewritten, or the record not read.
WriteResult upgradeClearPassword(const DataDirectory& directory);

} // namespace cifernok
