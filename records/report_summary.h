// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_runs.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace cifernok {

// One wrong answer of a kind, in the parent's notation: the drill's comma,
// leading zero and signs, the answer as the child typed it.
struct WrongAnswerExample
{
    QString example; // "123,456 + 78,9"
    QString answer;  // "2023,56", or "ответ не дан" when answered is false
    QString right;
    bool answered = true;
    // What this very example adds to its kind's advice, shown beside it;
    // empty where the advice says it all.
    QString note;
};

struct ErrorKindRow
{
    ErrorKind kind = ErrorKind::Other;
    qsizetype count = 0;
    double share = 0.0; // of all wrong answers in the same runs, 0 to 1
    // The share in whole per cent; the rows of one table add up to 100.
    qsizetype percent = 0;
    // Every wrong answer of the kind in the same runs, newest first.
    std::vector<WrongAnswerExample> examples;
};

// How many of the newest runs the second table looks at.
inline constexpr qsizetype kRecentRuns = 10;

struct ReportSummary
{
    ReportRuns runs;
    // Only the kinds that occur, most frequent first; kinds of equal count in
    // the order of the rules.
    std::vector<ErrorKindRow> allRuns;
    // The same for the newest kRecentRuns runs; nothing while the report has
    // no more runs than that, as the table would repeat the first.
    std::optional<std::vector<ErrorKindRow>> recentRuns;
    qsizetype wrongAnswers = 0;
};

// Everything the summary window shows, from the report text the report window
// shows. One pass over the text; any text is read without failing.
ReportSummary summarizeReport(QStringView reportText);

// Whole per cent of counts that add up to 100 (unless all are 0): each count
// gets its share rounded down, and the per cents still missing go one each
// to the largest remainders, of equal remainders to the later count.
std::vector<qsizetype> wholePercents(std::span<const qsizetype> counts);

} // namespace cifernok
