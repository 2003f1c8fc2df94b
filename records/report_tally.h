// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_runs.h"

#include <QtGlobal>
#include <array>
#include <vector>

namespace cifernok {

class ReportLines;

// Kept for every wrong answer of the report, so as small as it goes: its
// columns are found again in its line, from where it starts to its LF, when
// it is shown.
struct WrongAnswerLine
{
    qint64 start = 0; // of the first operand in the text
    quint32 run = 0;
    quint8 kind = 0;       // ErrorKind
    quint8 shift = 0;      // PointShift
    quint8 operation = 0;  // Operation
    bool practice = false; // on a practice sheet
};
static_assert(sizeof(WrongAnswerLine) == 16, "one for each wrong answer of years of use");

using KindCounts = std::array<qsizetype, kErrorKindCount>;

// What a summary counts in the report text: its runs, and every wrong
// answer's line with its run and kind, in the order of the report.
struct ReportTally
{
    ReportRuns runs;
    std::vector<WrongAnswerLine> lines;
};

// One pass of the runs' reading over the text, the wrong-answer lines of a
// large text found and diagnosed ahead of it, part by part side by side:
// each is judged by itself.
ReportTally tallyReport(QStringView text);
// The same for the report's lines, whose text makes the report text: it is
// read a part at a time and never held whole.
ReportTally tallyReport(const ReportLines& report);

// The tally's wrong answers of the four sheets by kind, in the runs whose
// index counted(run) takes.
template <typename Counted>
KindCounts sheetKindCounts(const ReportTally& tally, const Counted& counted)
{
    KindCounts counts{};
    for (const WrongAnswerLine& line : tally.lines) {
        if (!line.practice && counted(line.run))
            ++counts[line.kind];
    }
    return counts;
}

// The kinds that occur in counts, most frequent first; kinds of equal count
// in the order of the rules.
std::vector<ErrorKind> rankedKinds(const KindCounts& counts);

} // namespace cifernok
