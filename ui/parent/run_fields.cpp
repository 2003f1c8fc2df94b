// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_fields.h"

namespace cifernok {

// Reads a run's day and start for display, with started deciding between the recorded value and an
// invalid date or time, or the words for an unknown date.
QDate runDay(const ReportRun& run)
{
    return run.started ? run.date.day() : QDate();
}

QTime runStart(const ReportRun& run)
{
    return run.started ? run.startTime.time() : QTime();
}

QString runDateText(const ReportRun& run)
{
    return run.started ? run.date.text() : QStringLiteral("дата неизвестна");
}

QString runStartText(const ReportRun& run)
{
    return run.startTime.text();
}

} // namespace cifernok
