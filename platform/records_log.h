// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "write_result.h"

#include <QLoggingCategory>

namespace cifernok {

// Where the program says what went wrong with its files when no window says
// it: the file and the system's reason, for a parent's bug report.
// Its warnings show by default, on standard error.
Q_DECLARE_LOGGING_CATEGORY(recordsLog)

// For a write whose failure no window shows, so the program goes on: the
// writer has logged the file and the system's reason, this adds which record
// was lost.
inline void logIfLost(bool written, const char* record)
{
    if (!written)
        qCWarning(recordsLog) << "lost the record:" << record;
}
inline void logIfLost(const WriteResult& written, const char* record)
{
    logIfLost(static_cast<bool>(written), record);
}

} // namespace cifernok
