// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_tally.h"

#include "report_columns.h"
#include "report_lines.h"

#include "platform/side_by_side.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace cifernok {
namespace {

// Characters of the report's lines read at a time: the parts' text is all
// a segment's reading holds of them.
constexpr qint64 kPartCharacters = qint64(1) << 20;
// A text is cut into segments of at least this many characters; a smaller
// one is read in one.
constexpr qint64 kSegmentCharacters = qint64(1) << 20;
// The lines of the report's lines looked through for a run's end, from where
// a segment would end, before it goes on to the next.
constexpr qsizetype kLinesSought = 2048;

// The reading of one segment, a part of its text at a time.
class SegmentReading
{
public:
    // characters: of the segment, which bound how many wrong answers it
    // holds.
    explicit SegmentReading(qint64 characters)
        : m_visit([this](qsizetype run, const WrongAnswerReading& row) { keep(run, row, false); })
        , m_visitPractice(
              [this](qsizetype run, const WrongAnswerReading& row) { keep(run, row, true); })
        , m_reader(m_visit, m_visitPractice)
    {
        // A wrong-answer line takes at least this many characters with its
        // LF. Room for as many as the text can hold is only an address
        // range until it is written, and the records are never moved.
        m_tally.lines.reserve(std::size_t(characters / kRightColumn + 1));
    }
    SegmentReading(const SegmentReading&) = delete;
    SegmentReading& operator=(const SegmentReading&) = delete;

    // The next part of the text, which starts at position start of the
    // report text.
    void read(QStringView part, qint64 start)
    {
        m_part = part;
        m_partStart = start;
        m_reader.read(part);
    }

    ReportTally finish()
    {
        m_tally.runs = m_reader.finish();
        return std::move(m_tally);
    }

private:
    // Where the line is kept for its example.
    void keep(qsizetype run, const WrongAnswerReading& reading, bool practice)
    {
        const WrongAnswerTexts& row = reading.texts();
        const Diagnosis diagnosis = reading.diagnosis();
        const QChar* end = row.right.data() + row.right.size();
        m_tally.lines.push_back({m_partStart + (row.first.data() - m_part.data()),
                                 quint32(end - row.first.data()), quint32(run),
                                 quint8(diagnosis.kind), quint8(diagnosis.shift), practice});
    }

    // Before the reader, which keeps them by reference.
    const WrongAnswerVisitor m_visit;
    const WrongAnswerVisitor m_visitPractice;
    ReportRunsReader m_reader;
    QStringView m_part;
    qint64 m_partStart = 0;
    ReportTally m_tally;
};

// Where the first run's end line of text ends, from position from on: the
// position after its LF; nothing when the text holds none.
std::optional<qsizetype> afterRunEnd(QStringView text, qsizetype from)
{
    for (qsizetype at = from; at < text.size();) {
        const qsizetype end = text.indexOf(u'\n', at);
        if (end < 0)
            return std::nullopt; // a last line that nothing follows
        if (isRunEndLine(text.sliced(at, end - at)))
            return end + 1;
        at = end + 1;
    }
    return std::nullopt;
}

// Where the segments of a text start, in characters: a run's end leaves
// nothing that changes how the lines after it read.
std::vector<qsizetype> segmentStarts(QStringView text)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype from = kSegmentCharacters; from < text.size();) {
        const std::optional<qsizetype> cut = afterRunEnd(text, text.lastIndexOf(u'\n', from) + 1);
        if (!cut || *cut >= text.size())
            break;
        starts.push_back(*cut);
        from = *cut + kSegmentCharacters;
    }
    return starts;
}

// The same for the report's lines, in lines: a run's end is sought among the
// lines from a segment's length on, read together.
std::vector<qsizetype> segmentStarts(const ReportLines& report)
{
    std::vector<qsizetype> starts{0};
    for (qint64 from = kSegmentCharacters; from < report.characterCount();) {
        const qsizetype first = report.lineAt(from);
        const qint64 start = report.lineStart(first);
        const qsizetype last = std::min(
            {report.count(), first + kLinesSought, report.lineAt(start + kPartCharacters) + 1});
        const QString sought = report.text(start, report.lineStart(last));
        const std::optional<qsizetype> cut = afterRunEnd(sought, 0);
        from = report.lineStart(last) + kSegmentCharacters;
        if (!cut)
            continue; // one long run: the segment goes on
        const qsizetype line = report.lineAt(start + *cut);
        if (line >= report.count())
            break;
        starts.push_back(line);
        from = report.lineStart(line) + kSegmentCharacters;
    }
    return starts;
}

// The segments' tallies one after another, as one pass would count them:
// each segment's runs come after those before it.
ReportTally added(std::vector<ReportTally>& segments)
{
    ReportTally all;
    std::size_t runs = 0;
    std::size_t lines = 0;
    for (const ReportTally& segment : segments) {
        runs += segment.runs.runs.size();
        lines += segment.lines.size();
    }
    all.runs.runs.reserve(runs);
    all.lines.reserve(lines);
    for (ReportTally& segment : segments) {
        const auto runsBefore = quint32(all.runs.runs.size());
        ReportRuns& read = segment.runs;
        std::move(read.runs.begin(), read.runs.end(), std::back_inserter(all.runs.runs));
        for (ReportNotice& notice : read.notices) {
            notice.nextRun += runsBefore;
            all.runs.notices.push_back(std::move(notice));
        }
        all.runs.unparsedLines += read.unparsedLines;
        for (WrongAnswerLine line : segment.lines) {
            line.run += runsBefore;
            all.lines.push_back(line);
        }
        segment = {};
    }
    return all;
}

// read(i) for every segment, side by side, and their tallies added up.
template <typename Read> ReportTally tallySegments(std::size_t count, const Read& read)
{
    if (count == 1)
        return read(0);
    std::vector<ReportTally> segments(count);
    sideBySide(count, kMostThreads, [&](std::size_t i) { segments[i] = read(i); });
    return added(segments);
}

} // namespace

ReportTally tallyReport(QStringView text)
{
    const std::vector<qsizetype> starts = segmentStarts(text);
    return tallySegments(starts.size(), [&](std::size_t i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        SegmentReading reading(end - starts[i]);
        reading.read(text.sliced(starts[i], end - starts[i]), starts[i]);
        return reading.finish();
    });
}

ReportTally tallyReport(const ReportLines& report)
{
    const std::vector<qsizetype> starts = segmentStarts(report);
    return tallySegments(starts.size(), [&](std::size_t i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : report.count();
        SegmentReading reading(report.lineStart(end) - report.lineStart(starts[i]));
        for (qsizetype line = starts[i]; line < end;) {
            const qint64 from = report.lineStart(line);
            // Whole lines, at least one however long.
            const qsizetype next = std::clamp(report.lineAt(from + kPartCharacters), line + 1, end);
            reading.read(report.text(from, report.lineStart(next)), from);
            line = next;
        }
        return reading.finish();
    });
}

} // namespace cifernok
