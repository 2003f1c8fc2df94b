// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_tally.h"

#include "report_format.h"
#include "report_lines.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrentRun>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

namespace cifernok {
namespace {

// Characters of text a part holds: the report's lines are read and decoded
// a part at a time, and a part's text is all that is held of them while its
// wrong answers are found.
constexpr qint64 kPartCharacters = qint64(1) << 16;
// Parts whose wrong answers are found ahead of the runs' reading, at most:
// what is held of the text while the summary is read, and enough to keep
// the pool's threads of a parent's computer busy.
constexpr std::size_t kPartsAhead = 12;
// A run takes at least this many characters as the program writes them,
// its start and exit records alone; a report of hand-made runs only grows
// the runs as it goes.
constexpr qint64 kRunCharacters = 128;

// A line of a part that is no wrong answer, as the reading takes it.
struct OtherLine
{
    quint32 at = 0; // in the part
    quint32 length = 0;
};

// A part of the text, cut at a line's start: its text, where it starts in
// the report text, and once they are found its wrong-answer lines and its
// other lines, which are not empty. It owns its text when it was read from
// the report's lines, and only looks at the report text otherwise.
struct Part
{
    qint64 start = 0;
    QString owned;
    QStringView shown; // when not owned
    std::vector<WrongAnswerLine> found;
    // For each of found, its line's length, when the lines were not
    // diagnosed: the kept ones are read again.
    std::vector<quint32> foundLengths;
    std::vector<OtherLine> others;

    QStringView text() const { return owned.isNull() ? shown : QStringView(owned); }
};

// The lines of a part, the wrong answers diagnosed unless not asked to:
// each line is judged by itself, so the parts are judged side by side, and
// the runs' reading is left only the other lines to read.
void findWrongAnswers(Part& part, bool diagnose)
{
    const QStringView text = part.text();
    part.found.reserve(std::size_t(text.size() / kRightColumn + 1));
    WrongAnswerReading reading;
    forEachReportLine(text, [&](QStringView line, qsizetype at) {
        if (line.isEmpty())
            return;
        // A line left undiagnosed is only told apart: its numbers are read
        // once it is kept.
        const std::optional<Operation> operation =
            diagnose
                ? (readWrongAnswerLine(line, reading) ? std::optional(reading.texts().operation)
                                                      : std::nullopt)
                : wrongAnswerOperation(line);
        if (!operation) {
            part.others.push_back({quint32(at), quint32(line.size())});
            return;
        }
        const Diagnosis diagnosis = diagnose ? reading.diagnosis() : Diagnosis{};
        part.found.push_back({quint64(part.start + at), quint64(diagnosis.kind),
                              quint64(diagnosis.shift), quint64(*operation), 0});
        if (!diagnose)
            part.foundLengths.push_back(quint32(line.size()));
    });
}

// Which wrong answers a tally keeps: all of them, diagnosed as the parts
// are found; or only those of the runs dated within some days, diagnosed
// as they are kept, which spares the diagnosis of years of older lines.
class Keeping
{
public:
    Keeping() = default;
    Keeping(QDate first, QDate last)
        : m_days(std::pair(first, last))
    {
    }

    [[nodiscard]] bool diagnosesAhead() const { return !m_days; }

    // Whether the wrong answers of the run, as the reader has it, are kept.
    [[nodiscard]] bool keeps(const ReportRunsReader& reader, qsizetype run)
    {
        if (!m_days)
            return true;
        if (run != m_run) {
            m_run = run;
            const ReportRun& read = reader.run(run);
            const QDate day = read.started ? read.date.day() : QDate();
            m_kept = day.isValid() && day >= m_days->first && day <= m_days->second;
        }
        return m_kept;
    }

    // A kept line's diagnosis, when the parts left it out.
    void diagnose(WrongAnswerLine& kept, QStringView line)
    {
        if (!m_days || !readWrongAnswerLine(line, m_reading))
            return;
        const Diagnosis diagnosis = m_reading.diagnosis();
        kept.kind = quint64(diagnosis.kind);
        kept.shift = quint64(diagnosis.shift);
    }

private:
    std::optional<std::pair<QDate, QDate>> m_days; // the first and the last
    WrongAnswerReading m_reading;
    qsizetype m_run = -1;
    bool m_kept = false;
};

// The parts judged on the shared pool, at most kPartsAhead ahead of the
// runs' reading, which takes them in their order. Waiting for a part the
// pool has not begun runs it on the waiting thread, so a reading that is
// itself one of the pool's tasks never waits for a thread that cannot come.
// None of its tasks outlives what they read.
class PartsAhead
{
public:
    using Judge = std::function<Part(std::size_t)>;

    // With none ahead, each part is judged on the calling thread when it
    // is asked for.
    PartsAhead(std::size_t count, Judge judge, std::size_t ahead)
        : m_count(count)
        , m_judge(std::move(judge))
    {
        while (m_asked < m_count && m_asked < ahead)
            ask();
    }
    PartsAhead(const PartsAhead&) = delete;
    PartsAhead& operator=(const PartsAhead&) = delete;
    ~PartsAhead()
    {
        for (QFuture<Part>& judged : m_pending)
            judged.waitForFinished();
    }

    // The next part in order, its wrong answers found; the one after the
    // last is asked of the pool in its place.
    [[nodiscard]] Part next()
    {
        if (m_pending.empty())
            return m_judge(m_asked++);
        Part part = m_pending.front().takeResult();
        m_pending.pop_front();
        if (m_asked < m_count)
            ask();
        return part;
    }

private:
    void ask()
    {
        m_pending.push_back(QtConcurrent::run(QThreadPool::globalInstance(),
                                              [this, i = m_asked] { return m_judge(i); }));
        ++m_asked;
    }

    std::size_t m_count;
    Judge m_judge;
    std::size_t m_asked = 0;
    std::deque<QFuture<Part>> m_pending; // in the parts' order
};

// A wrong answer kept where it was counted.
WrongAnswerLine& keep(ReportTally& tally, const WrongAnswerLine& found,
                      const WrongAnswerCount& counted)
{
    // The teacher's assignment's answers are its own.
    if (counted.assignment) {
        tally.assignmentRuns.push_back(std::uint32_t(counted.run));
        return tally.assignmentLines.emplace_back(found);
    }
    while (qsizetype(tally.firstLines.size()) <= counted.run)
        tally.firstLines.push_back(std::uint32_t(tally.lines.size()));
    WrongAnswerLine& kept = tally.lines.emplace_back(found);
    kept.practice = counted.practice ? 1 : 0;
    return kept;
}

// The runs' reading of the parts, each part's wrong answers counted where
// they stand, the others' lines read. fill(i, part) gives a part its text.
template <typename Fill>
ReportTally tallyParts(std::size_t count, qint64 characters, TallyThreads threads, Keeping& keeping,
                       const Fill& fill)
{
    ReportTally tally;
    // Room for as many as the text can hold is only an address range until
    // it is written, and the records are never moved.
    tally.lines.reserve(std::size_t(characters / kRightColumn + 1));
    ReportRunsReader reader({}, {});
    reader.reserveRuns(std::size_t(characters / kRunCharacters + 1));
    tally.firstLines.reserve(std::size_t(characters / kRunCharacters + 1));
    PartsAhead parts(
        count,
        [&fill, ahead = keeping.diagnosesAhead()](std::size_t i) {
            Part part;
            fill(i, part);
            findWrongAnswers(part, ahead);
            return part;
        },
        threads == TallyThreads::SharedPool ? kPartsAhead : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const Part part = parts.next();
        const QStringView text = part.text();
        auto other = part.others.begin();
        const auto read = [&](qint64 upTo) {
            for (; other != part.others.end() && part.start + other->at < upTo; ++other)
                reader.readOtherLine(text.sliced(other->at, other->length));
        };
        for (std::size_t f = 0; f < part.found.size(); ++f) {
            const WrongAnswerLine& found = part.found[f];
            read(qint64(found.start));
            const WrongAnswerCount counted = reader.countWrongAnswer(Operation(found.operation));
            if (!keeping.keeps(reader, counted.run))
                continue;
            WrongAnswerLine& kept = keep(tally, found, counted);
            if (!part.foundLengths.empty())
                keeping.diagnose(
                    kept, text.sliced(qsizetype(found.start) - part.start, part.foundLengths[f]));
        }
        read(part.start + text.size());
    }
    tally.runs = reader.finish();
    // The runs after the last wrong answer have none.
    tally.firstLines.resize(tally.runs.runs.size(), std::uint32_t(tally.lines.size()));
    return tally;
}

// The parts of the report's lines: whole lines, about kPartCharacters each.
std::vector<qsizetype> partStarts(const ReportLines& report)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype line = 0; line < report.count();) {
        // Whole lines, at least one however long.
        line = std::max(line + 1, report.lineAt(report.lineStart(line) + kPartCharacters));
        if (line < report.count())
            starts.push_back(line);
    }
    return starts;
}

ReportTally tallyLines(const ReportLines& report, TallyThreads threads, Keeping& keeping)
{
    const std::vector<qsizetype> starts = partStarts(report);
    return tallyParts(
        starts.size(), report.characterCount(), threads, keeping, [&](std::size_t i, Part& part) {
            const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : report.count();
            part.start = report.lineStart(starts[i]);
            part.owned = report.text(part.start, report.lineStart(end));
        });
}

} // namespace

std::vector<ErrorKind> rankedKinds(const KindCounts& counts)
{
    std::vector<ErrorKind> kinds;
    for (const ErrorKindInfo& info : errorKinds()) {
        if (counts[std::size_t(info.kind)] > 0)
            kinds.push_back(info.kind);
    }
    std::stable_sort(kinds.begin(), kinds.end(), [&counts](ErrorKind a, ErrorKind b) {
        return counts[std::size_t(a)] > counts[std::size_t(b)];
    });
    return kinds;
}

ReportTally tallyReport(QStringView text, TallyThreads threads)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype at = kPartCharacters; at < text.size();) {
        const qsizetype lineEnd = text.indexOf(u'\n', at);
        if (lineEnd < 0 || lineEnd + 1 >= text.size())
            break;
        starts.push_back(lineEnd + 1);
        at = lineEnd + 1 + kPartCharacters;
    }
    Keeping all;
    return tallyParts(starts.size(), text.size(), threads, all, [&](std::size_t i, Part& part) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        part.start = starts[i];
        part.shown = text.sliced(starts[i], end - starts[i]);
    });
}

ReportTally tallyReport(const ReportLines& report, TallyThreads threads)
{
    Keeping all;
    return tallyLines(report, threads, all);
}

ReportTally tallyReportWithin(const ReportLines& report, QDate first, QDate last)
{
    Keeping within(first, last);
    return tallyLines(report, TallyThreads::CallingThread, within);
}

} // namespace cifernok
