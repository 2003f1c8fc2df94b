// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "command_access.h"

#include "platform/clock.h"
#include "platform/data_directory.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace cifernok {

// The wrong answers of a report text (as the report window shows it) as a
// CSV table (records/mistakes_table.h) at path. Nothing when written;
// otherwise the system's reason.
[[nodiscard]] std::optional<QString> saveMistakes(QStringView reportText, const QString& path);

// --mistakes: the local report's wrong answers to path. Failed, with nothing
// written, when the report is missing or cannot be read or path cannot be
// written. The password rule is the caller's (runUnderPasswordRule).
CommandResult exportMistakes(const DataDirectory& directory, const Clock& clock,
                             const QString& path);

} // namespace cifernok
