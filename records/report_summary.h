// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_runs.h"

#include <QString>
#include <vector>

namespace cifernok {

// The latest wrong answer of a kind, in the parent's notation: the drill's
// comma, leading zero and signs, the answer as the child typed it.
struct WrongAnswerExample
{
    QString example; // "123,456 + 78,9"
    QString answer;  // "2023,56", or "ответ не дан" when answered is false
    QString right;
    bool answered = true;
};

struct ErrorKindRow
{
    ErrorKind kind = ErrorKind::Other;
    qsizetype count = 0;
    double share = 0.0; // of all wrong answers in the same runs, 0 to 1
    WrongAnswerExample latest;
};

// How many of the newest runs the second table looks at.
inline constexpr qsizetype kRecentRuns = 10;

struct ReportSummary
{
    ReportRuns runs;
    // Only the kinds that occur, most frequent first; kinds of equal count in
    // the order of the rules.
    std::vector<ErrorKindRow> allRuns;
    std::vector<ErrorKindRow> recentRuns;
    qsizetype wrongAnswers = 0;
};

// Everything the summary window shows, from the report text the report window
// shows. One pass over the text; any text is read without failing.
ReportSummary summarizeReport(QStringView reportText);

} // namespace cifernok
