// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_runs.h"

#include <QDate>
#include <span>
#include <vector>

namespace cifernok {

// How many weeks back the summary's trend reaches, the reader's own included.
inline constexpr int kTrendWeeks = 12;

// One week of the trend, Monday to Sunday as a school week goes.
struct WeekErrors
{
    QDate monday;
    QDate sunday;
    qsizetype starts = 0;
    // On the four sheets alone, as the summary's tables count them.
    qsizetype wrongAnswers = 0;
};

// The kTrendWeeks weeks up to the one that holds today, oldest first, with
// the starts dated in each and their wrong answers. The reader's today, not
// the report's newest run: a child's clock may be wrong, and a week without
// a start must show as one. Runs of no known date and runs dated after
// today are in no week. Nothing for an invalid today.
std::vector<WeekErrors> errorsByWeek(std::span<const ReportRun> runs, QDate today);

} // namespace cifernok
