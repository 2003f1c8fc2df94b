// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice_plan.h"

#include "engine/aimed_examples.h"
#include "report_runs.h"

#include <algorithm>
#include <array>

namespace cifernok {
namespace {

// Today and the kPracticeDays - 1 days before it.
bool isRecent(const ReportRun& run, QDate today)
{
    if (!run.started)
        return false;
    const QDate started = run.date.day();
    if (!started.isValid())
        return false;
    const qint64 age = started.daysTo(today);
    return age >= 0 && age < kPracticeDays;
}

} // namespace

std::vector<ErrorKind> practiceKinds(QStringView reportText, QDate today)
{
    struct Seen
    {
        qsizetype run;
        WrongAnswerTexts row;
    };
    // Kept as read and classified only once the runs' dates are known: of a
    // long report, most lines are older than the days looked at. The reader
    // hands in the normal sheets' answers alone: what went wrong on a
    // practice sheet does not by itself call for more practice.
    std::vector<Seen> seen;
    const ReportRuns runs =
        readReportRuns(reportText, [&](qsizetype run, const WrongAnswerReading& row) {
            seen.push_back({run, row.texts()});
        });

    std::array<qsizetype, kErrorKindCount> counts{};
    for (const Seen& answer : seen) {
        if (!isRecent(runs.runs[std::size_t(answer.run)], today))
            continue;
        const ErrorKind kind = classifyWrongAnswer(answer.row);
        if (isAimable(kind))
            ++counts[std::size_t(kind)];
    }

    std::vector<ErrorKind> kinds;
    for (const ErrorKindInfo& info : errorKinds()) {
        if (counts[std::size_t(info.kind)] >= kPracticeThreshold)
            kinds.push_back(info.kind);
    }
    // Stable: of equal counts, the kind whose rule comes first.
    std::stable_sort(kinds.begin(), kinds.end(), [&](ErrorKind a, ErrorKind b) {
        return counts[std::size_t(a)] > counts[std::size_t(b)];
    });
    if (kinds.size() > 2)
        kinds.resize(2);
    return kinds;
}

} // namespace cifernok
