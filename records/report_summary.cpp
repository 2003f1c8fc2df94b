// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_summary.h"

#include "parent_notation.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace cifernok {

// A field of a wrong-answer line as its place in the line.
struct FieldPlace
{
    std::uint32_t offset = 0; // from the start of the first operand
    std::uint32_t size = 0;
};

// Kept for every wrong answer of the report, so as small as it goes.
struct WrongAnswerLine
{
    qsizetype start = 0;              // of the first operand in the text
    std::array<FieldPlace, 4> fields; // first, second, answer, right
    Diagnosis diagnosis;
    Operation operation = Operation::Addition;
};

struct WrongAnswerLines
{
    QString text; // shared with the caller's, not copied
    std::vector<WrongAnswerLine> lines;
};

namespace {

using KindCounts = std::array<qsizetype, kErrorKindCount>;

struct Seen
{
    qsizetype run = 0;
    std::uint32_t line = 0; // in WrongAnswerLines::lines
};
// Each kind's wrong answers in the order of the report.
using KindExamples = std::array<std::vector<Seen>, kErrorKindCount>;

FieldPlace placeOf(QStringView field, qsizetype start, const QString& text)
{
    return {std::uint32_t(field.data() - text.constData() - start), std::uint32_t(field.size())};
}

QStringView fieldAt(const QString& text, const WrongAnswerLine& line, std::size_t field)
{
    return QStringView(text).sliced(line.start + line.fields[field].offset,
                                    line.fields[field].size);
}

WrongAnswerExample exampleOf(const WrongAnswerTexts& texts, const Diagnosis& diagnosis)
{
    WrongAnswerExample example;
    example.example = parentExample(texts);
    example.answer = parentAnswer(texts.answer);
    example.right = parentNumber(texts.right);
    example.answered = diagnosis.kind != ErrorKind::NoAnswer;
    // Which way the point went is this example's; the kind's own advice
    // stands in its column already.
    const char16_t* advice = adviceFor(diagnosis);
    if (advice != errorKindInfo(diagnosis.kind).advice)
        example.note = QString::fromUtf16(advice);
    return example;
}

std::vector<ErrorKindRow> rankedRows(const KindCounts& counts, const KindExamples& seen,
                                     const std::shared_ptr<const WrongAnswerLines>& lines,
                                     qsizetype firstRun)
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
        std::vector<std::uint32_t> picked;
        picked.reserve(std::size_t(row.count));
        for (auto it = seen[index].rbegin(); it != seen[index].rend() && it->run >= firstRun; ++it)
            picked.push_back(it->line);
        row.examples = WrongAnswerExamples(lines, std::move(picked));
        rows.push_back(std::move(row));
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
                                            const std::vector<KindCounts>& perRun)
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
    for (PracticeEffect& effect : effects) {
        const auto kind = static_cast<std::size_t>(effect.kind);
        for (std::size_t run = 0; run < runs.size(); ++run) {
            if (!runs[run].started)
                continue;
            if (run >= *firstPractice[kind]) {
                ++effect.startsSince;
                effect.wrongSince += perRun[run][kind];
            } else {
                ++effect.startsBefore;
                effect.wrongBefore += perRun[run][kind];
            }
        }
    }
    return effects;
}

PracticeSummary practiceSummary(const std::vector<ReportRun>& runs,
                                const std::vector<KindCounts>& perRun, const KindCounts& practiced,
                                const KindExamples& practiceSeen,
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
    practice.kinds = rankedRows(practiced, practiceSeen, lines, 0);
    practice.effects = practiceEffects(runs, perRun);
    return practice;
}

} // namespace

WrongAnswerExample WrongAnswerExamples::operator[](std::size_t i) const
{
    if (!m_lines)
        return m_built[i];
    const WrongAnswerLine& line = m_lines->lines[m_picked[i]];
    const QString& text = m_lines->text;
    return exampleOf({fieldAt(text, line, 0), line.operation, fieldAt(text, line, 1),
                      fieldAt(text, line, 2), fieldAt(text, line, 3)},
                     line.diagnosis);
}

ReportSummary summarizeReport(QStringView reportText)
{
    return summarizeReport(reportText.toString());
}

ReportSummary summarizeReport(const QString& reportText)
{
    auto lines = std::make_shared<WrongAnswerLines>();
    lines->text = reportText;
    // Where the line is kept for its example, by its kind.
    const auto keep = [&](const WrongAnswerTexts& row, const Diagnosis& diagnosis) {
        const qsizetype start = row.first.data() - reportText.constData();
        lines->lines.push_back(
            {start,
             {placeOf(row.first, start, reportText), placeOf(row.second, start, reportText),
              placeOf(row.answer, start, reportText), placeOf(row.right, start, reportText)},
             diagnosis,
             row.operation});
        return std::uint32_t(lines->lines.size() - 1);
    };
    // Counted per run, so that the newest runs can be added up once the
    // reading knows which they are.
    std::vector<KindCounts> perRun;
    KindExamples seen;
    // The practice sheets' wrong answers, apart from the four sheets'.
    KindCounts practiced{};
    KindExamples practiceSeen;
    ReportSummary summary;
    summary.runs = readReportRuns(
        reportText,
        [&](qsizetype run, const WrongAnswerReading& row) {
            if (qsizetype(perRun.size()) <= run)
                perRun.resize(std::size_t(run) + 1, KindCounts{});
            const Diagnosis diagnosis = row.diagnosis();
            const auto index = static_cast<std::size_t>(diagnosis.kind);
            ++perRun[std::size_t(run)][index];
            seen[index].push_back({run, keep(row.texts(), diagnosis)});
        },
        [&](qsizetype run, const WrongAnswerReading& row) {
            const Diagnosis diagnosis = row.diagnosis();
            const auto index = static_cast<std::size_t>(diagnosis.kind);
            ++practiced[index];
            practiceSeen[index].push_back({run, keep(row.texts(), diagnosis)});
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
    const std::shared_ptr<const WrongAnswerLines> kept = std::move(lines);
    summary.allRuns = rankedRows(all, seen, kept, 0);
    if (firstRecent > 0)
        summary.recentRuns = rankedRows(recent, seen, kept, qsizetype(firstRecent));
    summary.practice = practiceSummary(summary.runs.runs, perRun, practiced, practiceSeen, kept);
    return summary;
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
