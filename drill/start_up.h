// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "access_outcome.h"

#include "platform/clock.h"
#include "platform/data_directory.h"
#include "platform/write_result.h"
#include "records/password_field.h"

#include <QString>

namespace cifernok {

// What the program shows when it starts.
enum class StartScreen
{
    // The record was read, or something other than a file stands in its
    // place, which no first run could write over: straight into the drill.
    MainWindow,
    FirstRun, // no record, or a damaged one: the parent gives a password first
};

// The start-up decision and the first run, without the window that asks for
// the password: what the record on disk says is decided here, and the window
// only shows, asks and says.
class StartUp
{
public:
    StartUp(DataDirectory directory, const Clock& clock);

    // Reads the progress record. A password an older version kept in clear
    // is replaced by its verifier at once, and the report says so.
    StartScreen decide();

    // After decide() asked for a first run: writes the new record with this
    // password field, then starts the report and makes both files hidden
    // alone. A report that still holds records lost only its progress record:
    // it is kept, with a note that the password was given anew. A failure
    // when the record could not be written; nothing else is done then, so the
    // first run can be tried again.
    WriteResult beginFirstRun(const PasswordField& passwordField);
    // The first-run window's "Ok": the typed password, if it may be one,
    // begins the first run. Stored, or EmptyPassword or NotStored with its
    // reason; nothing is written then.
    AccessOutcome acceptFirstPassword(QStringView typed);

private:
    void startReport() const;

    DataDirectory m_directory;
    const Clock& m_clock;
    // The first field of the record a first run writes.
    QString m_lastCompletion;
};

} // namespace cifernok
