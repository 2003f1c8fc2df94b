// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_tally.h"

#include "report_format.h"
#include "report_lines.h"

#include "platform/side_by_side.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace cifernok {
namespace {

// Characters of text a part holds: the report's lines are read and decoded
// a part at a time, and a part's text is all that is held of them while its
// wrong answers are found.
constexpr qint64 kPartCharacters = qint64(1) << 18;
// Parts whose wrong answers are found ahead of the runs' reading, at most:
// what is held of the text while the summary is read.
constexpr std::size_t kPartsAhead = kMostThreads + kMostThreads / 2;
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
// other lines, which are not empty.
struct Part
{
    qint64 start = 0;
    QString owned; // when read from the report's lines
    QStringView text;
    std::vector<WrongAnswerLine> found;
    std::vector<OtherLine> others;
};

// The lines of a part, the wrong answers diagnosed: each line is judged by
// itself, so the parts are judged side by side, and the runs' reading is
// left only the other lines to read.
void findWrongAnswers(Part& part)
{
    part.found.reserve(std::size_t(part.text.size() / kRightColumn + 1));
    WrongAnswerReading reading;
    forEachReportLine(part.text, [&](QStringView line, qsizetype at) {
        if (line.isEmpty())
            return;
        if (!readWrongAnswerLine(line, reading)) {
            part.others.push_back({quint32(at), quint32(line.size())});
            return;
        }
        const Diagnosis diagnosis = reading.diagnosis();
        part.found.push_back({part.start + at, 0, quint8(diagnosis.kind), quint8(diagnosis.shift),
                              quint8(reading.texts().operation), false});
    });
}

// The parts in their order for the runs' reading, which is one pass, their
// wrong answers found ahead of it on other threads, and on the reading's own
// while the part it needs is not ready. fill(i, part) gives a part its text.
class PartsAhead
{
public:
    template <typename Fill>
    PartsAhead(std::size_t count, const Fill& fill)
        : m_parts(count)
        , m_ready(count, false)
        , m_fill(fill)
    {
        const std::size_t helpers = std::min({count, usableProcessors(), kMostThreads}) - 1;
        try {
            for (std::size_t i = 0; i < helpers; ++i)
                m_helpers.emplace_back([this] { help(); });
        } catch (const std::system_error&) {
        }
    }
    PartsAhead(const PartsAhead&) = delete;
    PartsAhead& operator=(const PartsAhead&) = delete;
    ~PartsAhead()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_taken = m_parts.size(); // nothing more is taken
        }
        m_changed.notify_all();
    }

    // Part i with its wrong answers found, i one above the last asked for.
    // While another thread judges it, the reading's own judges the parts
    // after it rather than wait.
    Part& ready(std::size_t i)
    {
        std::unique_lock lock(m_mutex);
        while (!m_ready[i]) {
            if (!mayTake()) {
                m_changed.wait(lock);
                continue;
            }
            const std::size_t taken = m_taken++;
            lock.unlock();
            judge(taken);
            lock.lock();
        }
        return m_parts[i];
    }
    // Done with part i: its text and lines may go.
    void done(std::size_t i)
    {
        m_parts[i] = {};
        {
            const std::lock_guard lock(m_mutex);
            m_read = i + 1;
        }
        m_changed.notify_all();
    }

private:
    void judge(std::size_t i)
    {
        m_fill(i, m_parts[i]);
        findWrongAnswers(m_parts[i]);
        {
            const std::lock_guard lock(m_mutex);
            m_ready[i] = true;
        }
        m_changed.notify_all();
    }

    // A part is left to take, and not too far ahead of the reading.
    bool mayTake() const { return m_taken < m_parts.size() && m_taken < m_read + kPartsAhead; }

    void help()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_taken >= m_parts.size() || mayTake(); });
            if (m_taken >= m_parts.size())
                return;
            const std::size_t i = m_taken++;
            lock.unlock();
            judge(i);
        }
    }

    std::vector<Part> m_parts;
    std::vector<char> m_ready; // by part, under the mutex
    std::function<void(std::size_t, Part&)> m_fill;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_taken = 0; // parts taken to be judged
    std::size_t m_read = 0;  // parts the runs' reading is done with
    // Last, so that they are joined before what they use goes.
    std::vector<std::jthread> m_helpers;
};

// The runs' reading of the parts, each part's wrong answers counted where
// they stand, the others' lines read.
template <typename Fill>
ReportTally tallyParts(std::size_t count, qint64 characters, const Fill& fill)
{
    ReportTally tally;
    // Room for as many as the text can hold is only an address range until
    // it is written, and the records are never moved.
    tally.lines.reserve(std::size_t(characters / kRightColumn + 1));
    ReportRunsReader reader({}, {});
    reader.reserveRuns(std::size_t(characters / kRunCharacters + 1));
    PartsAhead parts(count, fill);
    for (std::size_t i = 0; i < count; ++i) {
        const Part& part = parts.ready(i);
        auto other = part.others.begin();
        const auto read = [&](qint64 upTo) {
            for (; other != part.others.end() && part.start + other->at < upTo; ++other)
                reader.readOtherLine(part.text.sliced(other->at, other->length));
        };
        for (const WrongAnswerLine& found : part.found) {
            read(found.start);
            const WrongAnswerCount counted = reader.countWrongAnswer(Operation(found.operation));
            WrongAnswerLine& kept = tally.lines.emplace_back(found);
            kept.run = quint32(counted.run);
            kept.practice = counted.practice;
        }
        read(part.start + part.text.size());
        parts.done(i);
    }
    tally.runs = reader.finish();
    return tally;
}

} // namespace

ReportTally tallyReport(QStringView text)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype at = kPartCharacters; at < text.size();) {
        const qsizetype lineEnd = text.indexOf(u'\n', at);
        if (lineEnd < 0 || lineEnd + 1 >= text.size())
            break;
        starts.push_back(lineEnd + 1);
        at = lineEnd + 1 + kPartCharacters;
    }
    return tallyParts(starts.size(), text.size(), [&](std::size_t i, Part& part) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        part.start = starts[i];
        part.text = text.sliced(starts[i], end - starts[i]);
    });
}

ReportTally tallyReport(const ReportLines& report)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype line = 0; line < report.count();) {
        // Whole lines, at least one however long.
        line = std::max(line + 1, report.lineAt(report.lineStart(line) + kPartCharacters));
        if (line < report.count())
            starts.push_back(line);
    }
    return tallyParts(starts.size(), report.characterCount(), [&](std::size_t i, Part& part) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : report.count();
        part.start = report.lineStart(starts[i]);
        part.owned = report.text(part.start, report.lineStart(end));
        part.text = part.owned;
    });
}

} // namespace cifernok
