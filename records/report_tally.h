// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_runs.h"

#include <QDate>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace cifernok {

class ReportLines;

// Kept for every wrong answer of the report, so as small as it goes: its
// columns are found again in its line, from where it starts to its LF, when
// it is shown, and its run is the one whose lines it stands among.
struct WrongAnswerLine
{
    quint64 start : 54;    // of the first operand in the text
    quint64 kind : 4;      // ErrorKind
    quint64 shift : 3;     // PointShift
    quint64 operation : 2; // Operation
    quint64 practice : 1;  // on a practice sheet
};
static_assert(sizeof(WrongAnswerLine) == 8, "one for each wrong answer of years of use");
static_assert(kErrorKindCount <= 16 && kPointShiftCount <= 8, "each fits its bits");

using KindCounts = std::array<qsizetype, kErrorKindCount>;

// What a summary counts in the report text: its runs, and every wrong
// answer's line with its kind, in the order of the report.
struct ReportTally
{
    ReportRuns runs;
    // Those of the four sheets and the practice sheets.
    std::vector<WrongAnswerLine> lines;
    // Those of the teacher's assignment's sheets, which are counted with
    // neither, and for each of them the index of its run: a report holds
    // few of them.
    std::vector<WrongAnswerLine> assignmentLines;
    std::vector<std::uint32_t> assignmentRuns;
    // For each run, the index in lines of its first wrong answer, or of the
    // next run's: the lines of run r go from firstLines[r] up to the next
    // run's first.
    std::vector<std::uint32_t> firstLines;

    // The lines of runs first..last - 1 as indexes in lines.
    [[nodiscard]] std::pair<std::size_t, std::size_t> linesOf(std::size_t first,
                                                              std::size_t last) const
    {
        const auto at = [this](std::size_t run) {
            return run < firstLines.size() ? std::size_t(firstLines[run]) : lines.size();
        };
        return {at(first), at(last)};
    }
};

// Where a tally's parts are judged: side by side on the shared pool, or one
// after the other on the calling thread, for a caller that is itself one of
// many tasks side by side, which the pool's threads are busy with already.
enum class TallyThreads : std::uint8_t
{
    SharedPool,
    CallingThread,
};

// One pass of the runs' reading over the text, the wrong-answer lines of a
// large text found and diagnosed ahead of it, part by part side by side:
// each is judged by itself.
ReportTally tallyReport(QStringView text, TallyThreads threads = TallyThreads::SharedPool);
// The same for the report's lines, whose text makes the report text: it is
// read a part at a time and never held whole.
ReportTally tallyReport(const ReportLines& report, TallyThreads threads = TallyThreads::SharedPool);
// The same on the calling thread, for a reader of some days' runs alone:
// every run is read whole, but the wrong answers of runs dated before first
// or after last, or not dated, are only counted in their runs, neither
// diagnosed nor kept in lines or assignmentLines. Their diagnosis is most
// of a long report's reading.
ReportTally tallyReportWithin(const ReportLines& report, QDate first, QDate last);

// The tally's wrong answers of the four sheets by kind, in the runs whose
// index counted(run) takes.
template <typename Counted>
KindCounts sheetKindCounts(const ReportTally& tally, const Counted& counted)
{
    KindCounts counts{};
    for (std::size_t run = 0; run < tally.runs.runs.size(); ++run) {
        if (!counted(run))
            continue;
        const auto [first, last] = tally.linesOf(run, run + 1);
        for (std::size_t i = first; i < last; ++i) {
            if (!tally.lines[i].practice)
                ++counts[tally.lines[i].kind];
        }
    }
    return counts;
}

// The kinds that occur in counts, most frequent first; kinds of equal count
// in the order of the rules.
std::vector<ErrorKind> rankedKinds(const KindCounts& counts);

} // namespace cifernok
