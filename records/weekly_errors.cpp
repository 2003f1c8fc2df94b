// SPDX-License-Identifier: GPL-3.0-or-later

#include "weekly_errors.h"

namespace cifernok {

// Sorts the runs into a fixed row of weeks ending with today's. The weeks are laid out first,
// empty ones included, and each started run is then added to its week by its distance from the
// first Monday.
std::vector<WeekErrors> errorsByWeek(std::span<const ReportRun> runs, QDate today)
{
    std::vector<WeekErrors> weeks;
    if (!today.isValid())
        return weeks;
    const QDate lastMonday = today.addDays(1 - today.dayOfWeek());
    const QDate firstMonday = lastMonday.addDays(-7 * (kTrendWeeks - 1));
    for (int week = 0; week < kTrendWeeks; ++week) {
        const QDate monday = firstMonday.addDays(7 * week);
        weeks.push_back({.monday = monday, .sunday = monday.addDays(6)});
    }
    for (const ReportRun& run : runs) {
        const QDate day = run.date.day();
        if (!run.started || !day.isValid() || day < firstMonday || day > today)
            continue;
        // Day 13 from firstMonday gives index 1; the checks above keep the index within 0 to
        // kTrendWeeks - 1.
        WeekErrors& week = weeks[std::size_t(firstMonday.daysTo(day) / 7)];
        ++week.starts;
        week.wrongAnswers += wrongAnswerTotal(run);
    }
    return weeks;
}

} // namespace cifernok
