// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "child_overview.h"

#include <QByteArray>
#include <QStringList>
#include <span>
#include <vector>

namespace cifernok {

// The overview as a table for a spreadsheet, by the program's CSV rules
// (platform/csv.h): a Russian header row, one row a child subfolder in the
// order given, dates in ISO 8601.
QByteArray overviewTable(std::span<const ChildRow> rows);

// The same table as fields, the header first: the last start and the last
// copy alike as overviewIsoTime; the most frequent kind by the name the
// summary gives it; whether the copy is stale as "да" or "нет"; the teacher's assignment as
// assignmentStatusText tells it; and in the
// last column the problem, if any, or for a copy too long to be read whole
// that only its newest part counts, and the wrong clock's remark. A row
// whose report could not be read leaves the report's columns empty rather
// than show noughts it never counted.
std::vector<QStringList> overviewRows(std::span<const ChildRow> rows);

// A time as this computer's local time with its offset from UTC, in ISO
// 8601 to the second: "2027-01-03T10:12:00+03:00". A report's time, which
// has no offset, is taken as this computer's local time. Empty for an
// invalid time.
QString overviewIsoTime(const QDateTime& time);
// The offset of the time's own zone from UTC: "+03:00", "-09:30", "+00:00".
QString utcOffsetText(const QDateTime& time);

} // namespace cifernok
