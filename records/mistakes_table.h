// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace cifernok {

// The wrong answers of a report as a table for a spreadsheet: one row per
// wrong answer, in the order of the report, every example in the parent's
// notation (parent_notation.h) and named by its kind, so that a teacher can
// sort and count them and anyone can check the kinds from outside.

// The first row, as a spreadsheet shows it above the columns.
QStringList mistakesHeader();

// The header, then per wrong answer: the date of its run as 2026-12-31, the
// run's start time as 10:00:00 (both empty for answers before any start or
// under a date the report does not spell as the program does), the example,
// the answer as typed or "ответ не дан", the right result and the kind's
// name. Reads the report text as the report window shows it; any text is
// read without failing.
std::vector<QStringList> mistakesTable(QStringView reportText);

} // namespace cifernok
