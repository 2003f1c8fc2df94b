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
            const qsizetype at = report->lineAt(qint64(line.start));
            return report->lineText(at, qint64(line.start) - report->lineStart(at));
        }
        const auto start = qsizetype(line.start);
        const qsizetype end = text.indexOf(u'\n', start);
        return text.sliced(start, (end < 0 ? text.size() : end) - start);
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
// of the practice sheets or of the four sheets from line firstLine on.
std::vector<ErrorKindRow> rankedRows(const KindCounts& counts,
                                     const std::shared_ptr<const WrongAnswerLines>& lines,
                                     bool practice, std::size_t firstLine)
{
    // The counts are what the lines give; a kind's lines go to the row of
    // their name, newest first.
    using Picked = WrongAnswerExamples::Picked;
    std::array<Picked, kErrorKindCount * kWordings> picked;
    for (std::size_t group = 0; group < picked.size(); ++group) {
        picked[group].group = std::uint8_t(group);
        picked[group].firstLine = firstLine;
        picked[group].practice = practice;
    }
    for (std::size_t i = lines->lines.size(); i-- > firstLine;) {
        const WrongAnswerLine& line = lines->lines[i];
        if (bool(line.practice) != practice)
            continue;
        Picked& group = picked[wordingIndex(line)];
        if (group.count++ % Picked::kMarkEvery == 0)
            group.marks.push_back(std::uint32_t(i));
    }
    qsizetype total = 0;
    for (const qsizetype n : counts)
        total += n;
    std::vector<ErrorKindRow> rows;
    for (const ErrorKindInfo& info : errorKinds()) {
        const auto index = static_cast<std::size_t>(info.kind);
        for (std::size_t wording = 0; wording < kWordings; ++wording) {
            Picked& group = picked[index * kWordings + wording];
            if (group.count == 0)
                continue;
            ErrorKindRow row;
            row.kind = info.kind;
            if (wording > 0)
                row.wording = Operation(wording - 1);
            row.count = qsizetype(group.count);
            row.share = double(row.count) / double(total);
            row.examples = WrongAnswerExamples(lines, std::move(group));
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

// By kind, the first of the four sheets on which the report shows it: a
// start that never got that far had no chance to make it, and would count
// as a start without it, before a practice as well as since. Addition for a
// kind the sheets never show.
std::array<Stage, kErrorKindCount> firstStagesShowing(const std::vector<WrongAnswerLine>& lines)
{
    std::array<Stage, kErrorKindCount> first;
    first.fill(Stage::AllSolved);
    for (const WrongAnswerLine& line : lines) {
        if (line.practice)
            continue;
        const Stage stage = stageOf(Operation(line.operation));
        if (int(stage) < int(first[line.kind]))
            first[line.kind] = stage;
    }
    for (Stage& stage : first) {
        if (stage == Stage::AllSolved)
            stage = Stage::Addition;
    }
    return first;
}

std::vector<PracticeEffect> practiceEffects(const ReportTally& tally)
{
    const std::vector<ReportRun>& runs = tally.runs.runs;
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
    const std::array<Stage, kErrorKindCount> counted = firstStagesShowing(tally.lines);
    for (PracticeEffect& effect : effects) {
        const auto kind = static_cast<std::size_t>(effect.kind);
        const std::size_t first = *firstPractice[kind];
        for (std::size_t run = 0; run < runs.size(); ++run) {
            if (runs[run].started && int(runs[run].reached) >= int(counted[kind]))
                ++(run >= first ? effect.startsSince : effect.startsBefore);
        }
    }
    for (std::size_t run = 0; run < runs.size(); ++run) {
        if (!runs[run].started)
            continue;
        const auto [firstLine, lastLine] = tally.linesOf(run, run + 1);
        for (std::size_t i = firstLine; i < lastLine; ++i) {
            const WrongAnswerLine& line = tally.lines[i];
            const std::optional<std::size_t>& first = firstPractice[line.kind];
            if (line.practice || !first)
                continue;
            for (PracticeEffect& effect : effects) {
                if (static_cast<std::size_t>(effect.kind) == line.kind)
                    ++(run >= *first ? effect.wrongSince : effect.wrongBefore);
            }
        }
    }
    return effects;
}

// The practice sheets' counts; their tables come from the lines.
PracticeSummary practiceSheets(const std::vector<ReportRun>& runs)
{
    PracticeSummary practice;
    for (const ReportRun& run : runs) {
        if (!run.practice)
            continue;
        ++practice.sheets;
        practice.solved += run.practice->solved ? 1 : 0;
        practice.wrongAnswers += run.practice->wrongAnswers;
    }
    return practice;
}

// The assignments the tally's runs show, each with the tables of its own
// lines, which stand in the text or the lines source holds.
std::vector<AssignmentSummary> assignmentsOf(const ReportTally& tally,
                                             const WrongAnswerLines& source)
{
    std::vector<AssignmentSummary> assignments;
    std::size_t next = 0;
    for (AssignmentShown& shown : assignmentsShown(tally.runs.runs)) {
        auto lines = std::make_shared<WrongAnswerLines>();
        lines->text = source.text;
        lines->report = source.report;
        KindCounts counts{};
        // An assignment's runs come after the older one's, as their lines do.
        for (; next < tally.assignmentLines.size() &&
               qsizetype(tally.assignmentRuns[next]) <= shown.lastRun;
             ++next) {
            if (qsizetype(tally.assignmentRuns[next]) < shown.firstRun)
                continue;
            lines->lines.push_back(tally.assignmentLines[next]);
            ++counts[tally.assignmentLines[next].kind];
        }
        const std::shared_ptr<const WrongAnswerLines> kept = std::move(lines);
        assignments.push_back({std::move(shown), rankedRows(counts, kept, false, 0)});
    }
    return assignments;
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
    // From the nearest mark on, older lines until the example's.
    std::size_t at = m_picked.marks[i / Picked::kMarkEvery];
    for (std::size_t left = i % Picked::kMarkEvery; left > 0;) {
        const WrongAnswerLine& older = m_lines->lines[--at];
        if (older.kind == m_picked.group / kWordings && bool(older.practice) == m_picked.practice &&
            wordingIndex(older) == m_picked.group)
            --left;
    }
    const WrongAnswerLine& line = m_lines->lines[at];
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
    const std::size_t runs = tally.runs.runs.size();
    const std::size_t firstRecent =
        runs > std::size_t(kRecentRuns) ? runs - std::size_t(kRecentRuns) : 0;
    const std::size_t firstRecentLine = tally.linesOf(firstRecent, firstRecent).first;
    KindCounts all{};
    KindCounts recent{};
    KindCounts practiced{};
    for (std::size_t i = 0; i < tally.lines.size(); ++i) {
        const WrongAnswerLine& line = tally.lines[i];
        if (line.practice) {
            ++practiced[line.kind];
        } else {
            ++all[line.kind];
            recent[line.kind] += i >= firstRecentLine ? 1 : 0;
        }
    }
    for (const qsizetype n : all)
        summary.wrongAnswers += n;
    summary.practice = practiceSheets(tally.runs.runs);
    summary.practice.effects = practiceEffects(tally);
    summary.assignments = assignmentsOf(tally, *lines);
    summary.runs = std::move(tally.runs);
    lines->lines = std::move(tally.lines);
    const std::shared_ptr<const WrongAnswerLines> kept = std::move(lines);
    summary.allRuns = rankedRows(all, kept, false, 0);
    if (firstRecent > 0)
        summary.recentRuns = rankedRows(recent, kept, false, firstRecentLine);
    summary.practice.kinds = rankedRows(practiced, kept, true, 0);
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
