// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice_plan.h"

#include "engine/aimed_examples.h"
#include "report_runs.h"
#include "today_text.h"

#include <algorithm>
#include <array>

namespace cifernok {
namespace {

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

bool isRunEnd(QStringView line)
{
    return line.size() == 50 &&
           std::all_of(line.begin(), line.end(), [](QChar c) { return c == u'-'; });
}

// For every wrong-answer line, in the order readReportRuns meets them (the
// same lines, cut and trimmed the same way), whether it stands on a practice
// sheet: after the line that lays one out and before the line that says it
// was solved. A practice sheet comes before the first normal sheet of its
// run, so the run's end closes it as well.
std::vector<bool> practiceAnswers(QStringView text)
{
    std::vector<bool> onPractice;
    bool practising = false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = trimmed(line);
        start = end + 1;
        if (line.isEmpty())
            continue;
        if (readWrongAnswerLine(line))
            onPractice.push_back(practising);
        else if (line.startsWith(u"Работа над ошибками выполнена"))
            practising = false;
        else if (line.startsWith(u"Работа над ошибками: "))
            practising = true;
        else if (line.startsWith(u"Запуск программы") || line.startsWith(u"Выход из программы") ||
                 isRunEnd(line))
            practising = false;
    }
    return onPractice;
}

// Today and the kPracticeDays - 1 days before it.
bool isRecent(const ReportRun& run, QDate today)
{
    if (!run.started)
        return false;
    const QDate started = readTodayText(run.date);
    if (!started.isValid())
        return false;
    const qint64 age = started.daysTo(today);
    return age >= 0 && age < kPracticeDays;
}

} // namespace

std::vector<ErrorKind> practiceKinds(QStringView reportText, QDate today)
{
    const std::vector<bool> onPractice = practiceAnswers(reportText);
    struct Seen
    {
        qsizetype run;
        WrongAnswerTexts row;
    };
    // Kept as read and classified only once the runs' dates are known: of a
    // long report, most lines are older than the days looked at.
    std::vector<Seen> seen;
    std::size_t line = 0;
    const ReportRuns runs =
        readReportRuns(reportText, [&](qsizetype run, const WrongAnswerTexts& row) {
            const bool practice = line < onPractice.size() && onPractice[line];
            ++line;
            if (!practice)
                seen.push_back({run, row});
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
