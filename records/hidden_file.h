// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/write_result.h"

#include <QString>
#include <QStringList>

namespace cifernok {

// Makes the file hidden alone when it is not hidden yet, which also makes it
// writable again. A missing file reads as hidden, so nothing happens to it.
// False when the file is still not hidden.
[[nodiscard]] bool ensureHidden(const QString& path);

// Replaces the file atomically; a file that was hidden is hidden afterwards
// too. A failure when the file could not be replaced.
WriteResult rewriteKeepingHidden(const QString& path, const QStringList& lines);

} // namespace cifernok
