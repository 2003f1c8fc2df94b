// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_runs.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace cifernok {

// What the parent's windows show of when a run was: read from the run here
// alone, so that the windows do not each know how a run keeps it.

// The day a run began and the time it began at; invalid where the report
// does not tell them.
QDate runDay(const ReportRun& run);
QTime runStart(const ReportRun& run);
// The day as the report wrote it ("4 декабря 2003 г."), "дата неизвестна"
// for records before any start.
QString runDateText(const ReportRun& run);
// The start as the report wrote it ("16:00:00"), empty when unknown.
QString runStartText(const ReportRun& run);

} // namespace cifernok
