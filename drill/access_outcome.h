// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok {

// What became of something the parent asked of the records. The windows
// turn each result into their own message; the reason, when there is one,
// is shown after it in the parent's words and has been logged.
enum class AccessResult
{
    Opened,        // the report may be shown
    WrongPassword, // the typed text is not the password
    // The password hash could not get its memory: nothing is known of the
    // typed text, which is not to be called wrong for it.
    NoMemory,
    RecordUnreadable, // no password can be checked; reason says why
    EmptyPassword,    // a new password must have a character
    Stored,           // the new password is on disk
    NotStored,        // reason says why
    Cleared,          // the report is one empty line again
    NotCleared,       // reason says why
    // Asked in a view where it cannot be done; nothing happened.
    Refused,
};

struct AccessOutcome
{
    AccessResult result = AccessResult::Refused;
    QString reason{};
};

} // namespace cifernok
