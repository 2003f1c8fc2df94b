// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/error_kind.h"
#include "engine/stage.h"
#include "engine/wrong_answer_reading.h"
#include "platform/blanks.h"
#include "run_values.h"

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace cifernok {

// A count for each of the four sheets; a report's lines are too few for more.
using SheetCounts = std::array<qint32, 4>;

// The practice sheet of "работа над ошибками" that a run opened with.
struct RunPractice
{
    std::vector<ErrorKind> kinds; // those its record names, in its order
    RecordTime startTime;         // when it was laid out; none when the record lost it
    bool solved = false;
    // Its wrong answers, which are never counted with the four sheets'.
    qsizetype wrongAnswers = 0;
};

// The teacher's assignment that a run opened with, in the practice sheet's
// place.
struct RunAssignment
{
    std::vector<ErrorKind> kinds; // those its record names, in its order
    RecordTime startTime;         // when its first sheet was laid out; none when lost
    RecordTime doneTime;          // when its last sheet was solved; none until then
    bool done = false;
    // Its wrong answers, which are counted neither with the four sheets'
    // nor with a practice sheet's, and visited by neither visitor.
    qsizetype wrongAnswers = 0;
};

// One start of the program as the report tells it, from "Запуск программы"
// to the line of minus signs; in a cleared report the first is from the
// record of the clearing on.
// A report of years holds hundreds of thousands: each field is as small as
// it goes, and the small ones stand together, so that none is padded.
struct ReportRun
{
    RunDate date;
    // On the four sheets alone: addition, subtraction, multiplication, division.
    SheetCounts wrongAnswers{};
    StageList fastStages; // stages finished suspiciously fast, in order
    KeptApart<RunPractice> practice;
    KeptApart<RunAssignment> assignment;
    RecordTime startTime; // of the clearing, for the run a clearing began
    RecordTime exitTime;  // none when the run has no exit record
    // The sheet the child got to; AllSolved once the completion is there.
    Stage reached : 4 = Stage::Addition;
    // From a start record, or from the record of a clearing, which begins
    // the cleared report in the midst of a run; false for records before
    // either: date unknown.
    bool started : 1 = false;
    bool calculator : 1 = false;
};
static_assert(sizeof(ReportRun) <= 56, "one for each run of years of use");

// A record that concerns the password, not the drill; the parent should see
// it before anything else.
struct ReportNotice
{
    QString line;
    qsizetype nextRun = 0; // index of the run that follows it
};

struct ReportRuns
{
    std::vector<ReportRun> runs; // in the order of the report, oldest first
    std::vector<ReportNotice> notices;
    qsizetype unparsedLines = 0;
};

// The run's wrong answers, all four sheets together.
qsizetype wrongAnswerTotal(const ReportRun& run);

// The newest count runs of the report, oldest first; all of them when there
// are no more.
std::span<const ReportRun> newestRuns(std::span<const ReportRun> runs, qsizetype count);

// Called for a wrong-answer line with the index of its run and the line's
// reading, whose texts point into the report text; both last for the call.
using WrongAnswerVisitor = std::function<void(qsizetype run, const WrongAnswerReading& row)>;

// Reads the report as the report window shows it (lines by LF or CR LF; the
// wrong-answer lines with or without the blank before their first operand; a
// practice record's kinds on one line or, as the window splits it at its
// commas, on several). A line that fits no record is counted and skipped.
// visit sees the wrong answers of the four sheets, visitPractice those of
// the practice sheets, whose lines stand between a practice record and its
// solution or the end of its run, and visitAssignment those of the
// teacher's assignment, between its record and its end.
ReportRuns readReportRuns(QStringView text, const WrongAnswerVisitor& visit = {},
                          const WrongAnswerVisitor& visitPractice = {},
                          const WrongAnswerVisitor& visitAssignment = {});

// A line of the text (without its LF) as the reading takes it: without a CR
// at its end, blanks and tabs trimmed.
inline QStringView readingLine(QStringView line)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    return withoutBlanksAround(line);
}

// The lines of a part of the text as the reading takes them (readingLine),
// split at LF; line(text, at) for each, in order, at where it starts in the
// part.
template <typename Line> void forEachReportLine(QStringView part, const Line& line)
{
    qsizetype start = 0;
    while (start < part.size()) {
        qsizetype end = part.indexOf(u'\n', start);
        if (end < 0)
            end = part.size();
        const QStringView read = readingLine(part.sliced(start, end - start));
        line(read, read.data() - part.data());
        start = end + 1;
    }
}

// Where a wrong answer was counted: its run, and whether on a practice sheet.
struct WrongAnswerCount
{
    qsizetype run = 0;
    bool practice = false;
    // On the teacher's assignment's sheets: counted in the run's assignment
    // alone.
    bool assignment = false;
};

// readReportRuns a part of the text at a time, so that a large report is
// never held whole: the parts one after another are the text.
class ReportRunsReader
{
public:
    // The visitors are called while the parts are read; empty ones are not.
    ReportRunsReader(const WrongAnswerVisitor& visit, const WrongAnswerVisitor& visitPractice,
                     const WrongAnswerVisitor& visitAssignment = {});
    ReportRunsReader(const ReportRunsReader&) = delete;
    ReportRunsReader& operator=(const ReportRunsReader&) = delete;
    ~ReportRunsReader();

    // The next part, which ends after an LF unless the text ends with it.
    void read(QStringView part);
    // The same a line at a time (as forEachReportLine gives them), for a
    // caller that found the wrong-answer lines itself: such a line is
    // counted, not read, and the visitors are not called for it; any other
    // line is read, not tried as a wrong answer.
    WrongAnswerCount countWrongAnswer(Operation operation);
    void readOtherLine(QStringView line);
    // A run of those read so far, as index (WrongAnswerCount::run) tells
    // it: its start, and with it its date, is read before its lines.
    [[nodiscard]] const ReportRun& run(qsizetype index) const;
    // Room for as many runs, so that a large report's are not moved as they
    // grow.
    void reserveRuns(std::size_t runs);
    // What the parts read tell; the reader is done with.
    [[nodiscard]] ReportRuns finish();

private:
    class Runs;
    std::unique_ptr<Runs> m_runs;
};

// A wrong-answer line by its columns, its sign read into the operation, read
// into into; false when the line is not one, as when no sheet has the sign it
// holds.
[[nodiscard]] bool readWrongAnswerLine(QStringView line, WrongAnswerReading& into);
// Whether readWrongAnswerLine takes the line for a wrong answer, and then
// its operation, without reading its numbers: for a reader that counts the
// line but never diagnoses it.
[[nodiscard]] std::optional<Operation> wrongAnswerOperation(QStringView line);

} // namespace cifernok
