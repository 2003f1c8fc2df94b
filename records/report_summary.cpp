// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_summary.h"

#include "parent_notation.h"
#include "report_lines.h"
#include "report_tally.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace cifernok {

// The wrong-answer lines a summary read, in the text the summary was made
// of, or in the report's lines, which read a line's text when it is asked
// for.
struct WrongAnswerLines
{
    QString text; // shared with the caller's, not copied
    std::shared_ptr<const ReportLines> report;
    std::vector<WrongAnswerLine> lines;

    // The line from where the wrong answer starts to its end.
    QString textOf(const WrongAnswerLine& line) const
    {
        if (report) {
            const qsizetype at = report->lineAt(line.start);
            return report->lineText(at, line.start - report->lineStart(at));
        }
        const qsizetype end = text.indexOf(u'\n', line.start);
        return text.sliced(line.start, (end < 0 ? text.size() : end) - line.start);
    }
};

namespace {

// A kind's own name, then one for each operation.
constexpr std::size_t kWordings = kOperationCount + 1;

std::size_t wordingIndex(const WrongAnswerLine& line)
{
    const std::optional<Operation> wording =
        namingOperation(ErrorKind(line.kind), Operation(line.operation));
    return std::size_t(line.kind) * kWordings +
           (wording ? static_cast<std::size_t>(*wording) + 1 : 0);
}

WrongAnswerExample exampleOf(const WrongAnswerTexts& texts, const Diagnosis& diagnosis)
{
    WrongAnswerExample example;
    example.example = parentExample(texts);
    example.answer = parentAnswer(texts.answer);
    example.right = parentNumber(texts.right);
    example.answered = diagnosis.kind != ErrorKind::NoAnswer;
    // Which way the point went, or the advice of the example's operation,
    // is this example's; the advice of its row stands in its column already.
    const std::optional<Operation> wording = namingOperation(diagnosis.kind, texts.operation);
    const char16_t* advice = adviceFor(diagnosis, texts.operation);
    if (advice !=
        (wording ? kindAdvice(diagnosis.kind, *wording) : errorKindInfo(diagnosis.kind).advice))
        example.note = QString::fromUtf16(advice);
    return example;
}

// The rows of a table: its counts by kind, and as their examples the lines
// of the practice sheets or of the four sheets in the runs from firstRun on.
std::vector<ErrorKindRow> rankedRows(const KindCounts& counts,
                                     const std::shared_ptr<const WrongAnswerLines>& lines,
                                     bool practice, qsizetype firstRun)
{
    // The counts are what the lines give, so each list is as long as its
    // count and newest first; a kind's lines go to the row of their name.
    std::array<std::vector<std::uint32_t>, kErrorKindCount * kWordings> picked;
    for (std::size_t kind = 0; kind < kErrorKindCount; ++kind)
        picked[kind * kWordings].reserve(std::size_t(counts[kind]));
    for (std::size_t i = lines->lines.size(); i-- > 0;) {
        const WrongAnswerLine& line = lines->lines[i];
        if (line.run < firstRun)
            break; // the lines go by their runs
        if (line.practice == practice)
            picked[wordingIndex(line)].push_back(std::uint32_t(i));
    }
    qsizetype total = 0;
    for (const qsizetype n : counts)
        total += n;
    std::vector<ErrorKindRow> rows;
    for (const ErrorKindInfo& info : errorKinds()) {
        const auto index = static_cast<std::size_t>(info.kind);
        for (std::size_t wording = 0; wording < kWordings; ++wording) {
            std::vector<std::uint32_t>& lineNumbers = picked[index * kWordings + wording];
            if (lineNumbers.empty())
                continue;
            ErrorKindRow row;
            row.kind = info.kind;
            if (wording > 0)
                row.wording = Operation(wording - 1);
            row.count = qsizetype(lineNumbers.size());
            row.share = double(row.count) / double(total);
            row.examples = WrongAnswerExamples(lines, std::move(lineNumbers));
            rows.push_back(std::move(row));
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ErrorKindRow& a, const ErrorKindRow& b) {
        return a.count > b.count;
    });
    std::vector<qsizetype> ranked(rows.size());
    std::transform(rows.begin(), rows.end(), ranked.begin(),
                   [](const ErrorKindRow& row) { return row.count; });
    const std::vector<qsizetype> percents = wholePercents(ranked);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].percent = percents[i];
    return rows;
}

std::vector<PracticeEffect> practiceEffects(const std::vector<ReportRun>& runs,
                                            const std::vector<WrongAnswerLine>& lines)
{
    std::vector<PracticeEffect> effects;
    std::array<std::optional<std::size_t>, kErrorKindCount> firstPractice;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        if (!runs[run].practice)
            continue;
        for (const ErrorKind kind : runs[run].practice->kinds) {
            auto& first = firstPractice[static_cast<std::size_t>(kind)];
            if (first)
                continue;
            first = run;
            effects.push_back({.kind = kind});
        }
    }
    if (effects.empty())
        return effects;
    for (PracticeEffect& effect : effects) {
        const std::size_t first = *firstPractice[static_cast<std::size_t>(effect.kind)];
        for (std::size_t run = 0; run < runs.size(); ++run) {
            if (runs[run].started)
                ++(run >= first ? effect.startsSince : effect.startsBefore);
        }
    }
    for (const WrongAnswerLine& line : lines) {
        const std::optional<std::size_t>& first = firstPractice[line.kind];
        if (line.practice || !first || !runs[line.run].started)
            continue;
        for (PracticeEffect& effect : effects) {
            if (static_cast<std::size_t>(effect.kind) == line.kind)
                ++(line.run >= *first ? effect.wrongSince : effect.wrongBefore);
        }
    }
    return effects;
}

PracticeSummary practiceSummary(const std::vector<ReportRun>& runs, const KindCounts& practiced,
                                const std::shared_ptr<const WrongAnswerLines>& lines)
{
    PracticeSummary practice;
    for (const ReportRun& run : runs) {
        if (!run.practice)
            continue;
        ++practice.sheets;
        practice.solved += run.practice->solved ? 1 : 0;
        practice.wrongAnswers += run.practice->wrongAnswers;
    }
    practice.kinds = rankedRows(practiced, lines, true, 0);
    practice.effects = practiceEffects(runs, lines->lines);
    return practice;
}

} // namespace

std::optional<Operation> namingOperation(ErrorKind kind, Operation operation)
{
    if (kindName(kind, operation) == errorKindInfo(kind).name)
        return std::nullopt;
    return operation;
}

WrongAnswerExample WrongAnswerExamples::operator[](std::size_t i) const
{
    if (!m_lines)
        return m_built[i];
    const WrongAnswerLine& line = m_lines->lines[m_picked[i]];
    const QString text = m_lines->textOf(line);
    WrongAnswerReading row;
    // The line was read as a wrong answer when the summary was made, and
    // its text is the same.
    static_cast<void>(readWrongAnswerLine(readingLine(text), row));
    return exampleOf(row.texts(), {ErrorKind(line.kind), PointShift(line.shift)});
}

namespace {

// The tables of a tally, whose lines stand in the text or the lines held by
// lines.
ReportSummary summaryOf(ReportTally tally, std::shared_ptr<WrongAnswerLines> lines)
{
    ReportSummary summary;
    summary.runs = std::move(tally.runs);
    const std::size_t runs = summary.runs.runs.size();
    const std::size_t firstRecent =
        runs > std::size_t(kRecentRuns) ? runs - std::size_t(kRecentRuns) : 0;
    KindCounts all{};
    KindCounts recent{};
    KindCounts practiced{};
    for (const WrongAnswerLine& line : tally.lines) {
        if (line.practice) {
            ++practiced[line.kind];
        } else {
            ++all[line.kind];
            recent[line.kind] += line.run >= firstRecent ? 1 : 0;
        }
    }
    for (const qsizetype n : all)
        summary.wrongAnswers += n;
    lines->lines = std::move(tally.lines);
    const std::shared_ptr<const WrongAnswerLines> kept = std::move(lines);
    summary.allRuns = rankedRows(all, kept, false, 0);
    if (firstRecent > 0)
        summary.recentRuns = rankedRows(recent, kept, false, qsizetype(firstRecent));
    summary.practice = practiceSummary(summary.runs.runs, practiced, kept);
    return summary;
}

} // namespace

ReportSummary summarizeReport(QStringView reportText)
{
    return summarizeReport(reportText.toString());
}

ReportSummary summarizeReport(const QString& reportText)
{
    auto lines = std::make_shared<WrongAnswerLines>();
    lines->text = reportText;
    return summaryOf(tallyReport(reportText), std::move(lines));
}

ReportSummary summarizeReport(std::shared_ptr<const ReportLines> report)
{
    ReportTally tally = tallyReport(*report);
    auto lines = std::make_shared<WrongAnswerLines>();
    lines->report = std::move(report);
    return summaryOf(std::move(tally), std::move(lines));
}

std::vector<qsizetype> wholePercents(std::span<const qsizetype> counts)
{
    std::vector<qsizetype> percents(counts.size(), 0);
    const qsizetype total = std::accumulate(counts.begin(), counts.end(), qsizetype(0));
    if (total <= 0)
        return percents;
    std::vector<qsizetype> remainders(counts.size());
    qsizetype given = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        percents[i] = counts[i] * 100 / total;
        remainders[i] = counts[i] * 100 % total;
        given += percents[i];
    }
    std::vector<std::size_t> order(counts.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return remainders[a] > remainders[b] || (remainders[a] == remainders[b] && a > b);
    });
    for (std::size_t i = 0; given < 100 && i < order.size(); ++i, ++given)
        ++percents[order[i]];
    return percents;
}

} // namespace cifernok
