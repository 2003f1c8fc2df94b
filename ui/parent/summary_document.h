// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_summary.h"

#include <QString>

class QPagedPaintDevice;

namespace cifernok {

// How many of the newest runs the run table lists; a report of years holds
// tens of thousands, which no parent reads row by row.
inline constexpr qsizetype kListedRuns = 100;

// Warnings, the two tables of error kinds and the runs, newest first.
QString summaryHtml(const ReportSummary& summary);

// The summary, its chart and then the whole report text, on A4 pages with
// their numbers. Setting the page size is the printing's own business.
void printSummary(QPagedPaintDevice& device, const ReportSummary& summary,
                  const QString& reportText);

} // namespace cifernok
