// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/weekly_errors.h"
#include "summary_tables.h"

#include <QString>
#include <vector>

namespace cifernok {

// "Ошибки по неделям, последние 12 недель".
QString weeksHeading();
// The weeks of the trend, newest first as the runs are: the week's dates,
// its starts and the wrong answers on the four sheets.
SummaryTable weeksTable(const std::vector<WeekErrors>& weeks);
// The same table for paper.
QString weeksHtml(const std::vector<WeekErrors>& weeks);

} // namespace cifernok
