// SPDX-License-Identifier: GPL-3.0-or-later

// Any text reaches the summary window: the report box shows whatever the
// report file held. Reading it into runs and judging every wrong-answer line
// must neither fail nor lose count.
#include "records/report_summary.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace cifernok;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    qsizetype visited = 0;
    const auto visit = [&](qsizetype run, const WrongAnswerReading& read) {
        const WrongAnswerTexts& row = read.texts();
        if (run < 0 || signText(row.operation).size() != 1)
            __builtin_trap();
        // The numbers the line was taken by, read once, judge it as the
        // texts read anew do.
        const Diagnosis diagnosis = read.diagnosis();
        if (diagnosis != diagnoseWrongAnswer(row))
            __builtin_trap();
        const auto kind = static_cast<std::size_t>(diagnosis.kind);
        if (kind >= kErrorKindCount ||
            static_cast<std::size_t>(diagnosis.shift) >= kPointShiftCount ||
            (diagnosis.shift != PointShift::Unclear &&
             diagnosis.kind != ErrorKind::MisplacedPoint) ||
            QStringView(adviceFor(diagnosis)).isEmpty() ||
            classifyWrongAnswer(row) != diagnosis.kind)
            __builtin_trap();
        ++visited;
    };
    // The practice sheets' answers are visited apart, and counted in their
    // runs' practice.
    qsizetype practised = 0;
    const ReportRuns runs =
        readReportRuns(text, visit, [&](qsizetype run, const WrongAnswerReading&) {
            if (run < 0)
                __builtin_trap();
            ++practised;
        });
    qsizetype counted = 0;
    qsizetype countedApart = 0;
    for (const ReportRun& run : runs.runs) {
        for (const qsizetype n : run.wrongAnswers)
            counted += n;
        countedApart += run.practice ? run.practice->wrongAnswers : 0;
    }
    if (counted != visited || countedApart != practised ||
        runs.unparsedLines > text.count(u'\n') + 1)
        __builtin_trap();

    // The summary finds the wrong answers apart from the runs' reading and
    // tells it where they stand: it must read the runs as they are read here.
    const ReportSummary summary = summarizeReport(text);
    if (summary.wrongAnswers != visited || summary.practice.wrongAnswers != practised ||
        summary.runs.runs.size() != runs.runs.size() ||
        summary.runs.unparsedLines != runs.unparsedLines ||
        summary.runs.notices.size() != runs.notices.size())
        __builtin_trap();
    // Each of the teacher's assignments lists the wrong answers its runs
    // counted, none twice and none lost.
    qsizetype assigned = 0;
    for (const ReportRun& run : summary.runs.runs)
        assigned += run.assignment ? run.assignment->wrongAnswers : 0;
    qsizetype listed = 0;
    for (const AssignmentSummary& assignment : summary.assignments) {
        for (const ErrorKindRow& row : assignment.kinds)
            listed += row.count;
    }
    if (listed != assigned)
        __builtin_trap();
    double share = 0;
    for (const ErrorKindRow& row : summary.allRuns)
        share += row.share;
    if (!summary.allRuns.empty() && (share < 0.999 || share > 1.001))
        __builtin_trap();
    return 0;
}
