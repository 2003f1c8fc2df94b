// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice_plan.h"

#include "engine/aimed_examples.h"
#include "report_tally.h"

#include <algorithm>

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

std::vector<ErrorKind> practiceKinds(const ReportTally& tally, QDate today)
{
    // Only the normal sheets' answers count: what went wrong on a practice
    // sheet does not by itself call for more practice.
    const std::vector<ReportRun>& runs = tally.runs.runs;
    const KindCounts counts = sheetKindCounts(
        tally, [&](std::size_t run) { return run < runs.size() && isRecent(runs[run], today); });
    std::vector<ErrorKind> kinds = rankedKinds(counts);
    std::erase_if(kinds, [&counts](ErrorKind kind) {
        return !isAimable(kind) || counts[std::size_t(kind)] < kPracticeThreshold;
    });
    if (kinds.size() > 2)
        kinds.resize(2);
    return kinds;
}

std::vector<ErrorKind> practiceKinds(QStringView reportText, QDate today)
{
    return practiceKinds(tallyReport(reportText), today);
}

} // namespace cifernok
