// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_summary.h"

#include "parent_notation.h"

#include <algorithm>

namespace cifernok {
namespace {

using KindCounts = std::array<qsizetype, kErrorKindCount>;

std::vector<ErrorKindRow>
rankedRows(const KindCounts& counts,
           const std::array<std::optional<WrongAnswerTexts>, kErrorKindCount>& latest)
{
    qsizetype total = 0;
    for (const qsizetype n : counts)
        total += n;
    std::vector<ErrorKindRow> rows;
    for (const ErrorKindInfo& info : errorKinds()) {
        const auto index = static_cast<std::size_t>(info.kind);
        if (counts[index] == 0)
            continue;
        ErrorKindRow row;
        row.kind = info.kind;
        row.count = counts[index];
        row.share = double(row.count) / double(total);
        if (const auto& texts = latest[index]) {
            row.latest.example = parentExample(*texts);
            row.latest.answer = parentAnswer(texts->answer);
            row.latest.right = parentNumber(texts->right);
            row.latest.answered = info.kind != ErrorKind::NoAnswer;
        }
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ErrorKindRow& a, const ErrorKindRow& b) {
        return a.count > b.count;
    });
    return rows;
}

} // namespace

ReportSummary summarizeReport(QStringView reportText)
{
    // Counted per run, so that the newest runs can be added up once the
    // reading knows which they are; the latest example of a kind is also its
    // latest among the newest runs whenever the kind occurs there.
    std::vector<KindCounts> perRun;
    std::array<std::optional<WrongAnswerTexts>, kErrorKindCount> latest;
    ReportSummary summary;
    summary.runs = readReportRuns(reportText, [&](qsizetype run, const WrongAnswerTexts& row) {
        if (qsizetype(perRun.size()) <= run)
            perRun.resize(std::size_t(run) + 1, KindCounts{});
        const auto kind = static_cast<std::size_t>(classifyWrongAnswer(row));
        ++perRun[std::size_t(run)][kind];
        latest[kind] = row;
    });
    perRun.resize(summary.runs.runs.size(), KindCounts{});

    KindCounts all{};
    KindCounts recent{};
    const std::size_t firstRecent =
        perRun.size() > std::size_t(kRecentRuns) ? perRun.size() - std::size_t(kRecentRuns) : 0;
    for (std::size_t run = 0; run < perRun.size(); ++run) {
        for (std::size_t k = 0; k < kErrorKindCount; ++k) {
            all[k] += perRun[run][k];
            if (run >= firstRecent)
                recent[k] += perRun[run][k];
        }
    }
    for (const qsizetype n : all)
        summary.wrongAnswers += n;
    summary.allRuns = rankedRows(all, latest);
    summary.recentRuns = rankedRows(recent, latest);
    return summary;
}

} // namespace cifernok
