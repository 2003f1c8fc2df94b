// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_runs.h"

#include <QtGlobal>
#include <array>
#include <vector>

namespace cifernok {

class ReportLines;

// Kept for every wrong answer of the report, so as small as it goes: its
// columns are found again in its line when it is shown.
struct WrongAnswerLine
{
    qint64 start = 0; // of the first operand in the text
    quint32 length = 0;
    quint32 run = 0;
    quint8 kind = 0;       // ErrorKind
    quint8 shift = 0;      // PointShift
    bool practice = false; // on a practice sheet
};

using KindCounts = std::array<qsizetype, kErrorKindCount>;

// What a summary counts in the report text: its runs, and every wrong
// answer's line with its run and kind, in the order of the report.
struct ReportTally
{
    ReportRuns runs;
    std::vector<WrongAnswerLine> lines;
};

// A large text is read in segments side by side, each from a run's end on,
// and added up in their order: the tally is that of one pass over the text.
ReportTally tallyReport(QStringView text);
// The same for the report's lines, whose text makes the report text: each
// segment is read a part at a time, and the text is never held whole.
ReportTally tallyReport(const ReportLines& report);

} // namespace cifernok
