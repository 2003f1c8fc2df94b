// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "child_overview.h"

#include <QByteArray>
#include <span>

namespace cifernok {

// The overview as a table for a spreadsheet, by the program's CSV rules
// (platform/csv.h): a Russian header row, one row a child subfolder in the
// order given, dates in ISO 8601.
QByteArray overviewTable(std::span<const ChildRow> rows);

} // namespace cifernok
