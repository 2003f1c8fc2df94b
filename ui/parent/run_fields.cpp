// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_fields.h"

#include "records/today_text.h"

namespace cifernok {

QDate runDay(const ReportRun& run)
{
    return run.started ? readTodayText(run.date) : QDate();
}

QTime runStart(const ReportRun& run)
{
    return run.started ? QTime::fromString(run.startTime, Qt::ISODate) : QTime();
}

QString runDateText(const ReportRun& run)
{
    return run.started ? run.date : QStringLiteral("дата неизвестна");
}

QString runStartText(const ReportRun& run)
{
    return run.startTime;
}

} // namespace cifernok
