// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_runs.h"

#include "report_format.h"

#include <algorithm>

namespace cifernok {
namespace {

// The columns of a wrong-answer line as indexes from 0. The report window
// drops the first operand's blank, which moves every column one place to the
// left.
constexpr qsizetype kSignIndex = kSignColumn - 1;
constexpr qsizetype kAnswerIndex = kAnswerColumn - 1;
constexpr qsizetype kRightIndex = kRightColumn - 1;

// The operation of the sign at index at; nothing when the line has no sign
// there.
std::optional<Operation> operationAt(QStringView line, qsizetype at)
{
    return line.size() > at ? operationOfSign(line.sliced(at, 1)) : std::nullopt;
}

// The kind whose name this is, as the summary names it.
std::optional<ErrorKind> kindNamed(QStringView name)
{
    for (const ErrorKindInfo& info : errorKinds()) {
        if (name == QStringView(info.name))
            return info.kind;
    }
    return std::nullopt;
}

// A practice record's text ends in " в " and the time; what comes before it
// goes into before.
std::optional<QStringView> timeAtEnd(QStringView text, QStringView& before)
{
    const qsizetype kTail = kBeforeTime.size() + 8; // " в hh:mm:ss"
    if (text.size() < kTail ||
        text.sliced(text.size() - kTail, kBeforeTime.size()) != kBeforeTime ||
        !isRecordTime(text.last(8)))
        return std::nullopt;
    before = text.first(text.size() - kTail);
    return text.last(8);
}

void reach(ReportRun& run, Stage stage)
{
    if (static_cast<int>(stage) > static_cast<int>(run.reached))
        run.reached = stage;
}

} // namespace

class ReportRunsReader::Runs
{
public:
    Runs(const WrongAnswerVisitor& visit, const WrongAnswerVisitor& visitPractice,
         const WrongAnswerVisitor& visitAssignment)
        : m_visit(visit)
        , m_visitPractice(visitPractice)
        , m_visitAssignment(visitAssignment)
    {
    }

    void readLine(QStringView line)
    {
        if (readWrongAnswerLine(line, m_row)) {
            const WrongAnswerCount counted = countWrongAnswer(m_row.texts().operation);
            const WrongAnswerVisitor& visit = counted.assignment ? m_visitAssignment
                                              : counted.practice ? m_visitPractice
                                                                 : m_visit;
            if (visit)
                visit(counted.run, m_row);
            return;
        }
        readOtherLine(line);
    }

    WrongAnswerCount countWrongAnswer(Operation operation)
    {
        // No kind's name is a wrong answer: a practice record whose kinds
        // went on has lost its end.
        if (m_kindsGoOn) {
            m_kindsGoOn = false;
            ++m_runs.unparsedLines;
        }
        ReportRun& run = current();
        if (m_inAssignment) {
            ++run.assignment->wrongAnswers;
            return {currentIndex(), false, true};
        }
        if (m_inPractice) {
            ++run.practice->wrongAnswers;
            return {currentIndex(), true};
        }
        const Stage stage = stageOf(operation);
        ++run.wrongAnswers[static_cast<std::size_t>(stage) - 1];
        reach(run, stage);
        return {currentIndex(), false};
    }

    void readOtherLine(QStringView line)
    {
        if (line.isEmpty())
            return;
        if (m_kindsGoOn && continuePracticeKinds(line))
            return;
        readRecord(readRecordLine(line), line);
    }

    ReportRuns finish() { return std::move(m_runs); }
    void reserveRuns(std::size_t runs) { m_runs.runs.reserve(runs); }
    const ReportRun& run(qsizetype index) const { return m_runs.runs[std::size_t(index)]; }

private:
    void readRecord(const RecordLineReading& read, QStringView line)
    {
        switch (read.kind) {
        case RecordLine::ProgramStart:
        // A cleared report goes on with the run it was cleared in, whose
        // start went with the rest: from here on it is that run's, on the
        // clearing's day.
        case RecordLine::ReportCleared:
            startRun(read.rest);
            break;
        case RecordLine::RunEnd:
            m_open = false;
            m_inPractice = false;
            m_inAssignment = false;
            break;
        case RecordLine::PracticeStart:
            startPractice(read.rest);
            break;
        case RecordLine::PracticeSolved:
            if (m_inPractice)
                current().practice->solved = true;
            else
                ++m_runs.unparsedLines; // no practice sheet to have been solved
            m_inPractice = false;
            break;
        case RecordLine::AssignmentStart:
            startAssignment(read.rest);
            break;
        case RecordLine::AssignmentDone:
            finishAssignment(read.rest);
            break;
        case RecordLine::ProgramExit:
            current().exitTime = RecordTime::read(read.rest).value_or(RecordTime());
            break;
        case RecordLine::Completion:
            current().reached = Stage::AllSolved;
            break;
        case RecordLine::CalculatorDetected:
            current().calculator = true;
            break;
        case RecordLine::FastNoteStage: {
            ReportRun& run = current();
            run.fastStages.push_back(read.stage);
            if (read.stage != Stage::Division)
                reach(run, nextStage(read.stage));
            break;
        }
        case RecordLine::PasswordSetAnew:
        case RecordLine::ClearPasswordReplaced:
            m_runs.notices.push_back({line.toString(), qsizetype(m_runs.runs.size())});
            break;
        // The lines that belong to a record but tell nothing on their own.
        case RecordLine::CalculatorClosed:
        case RecordLine::CalculatorInUse:
        case RecordLine::FastNoteOpening:
        case RecordLine::FastNoteEnd:
        case RecordLine::NotAllSolved:
            break;
        case RecordLine::Other:
            ++m_runs.unparsedLines;
            break;
        }
    }

    // The kinds of a practice record as far as this text names them, and its
    // time when the text ends in it. rest is the record after its fixed
    // words, or a line that followed it.
    void readPracticeKinds(QStringView rest)
    {
        // The assignment's record names its kinds as a practice record does.
        ReportRun& run = current();
        std::vector<ErrorKind>& kinds =
            m_kindsOfAssignment ? run.assignment->kinds : run.practice->kinds;
        QStringView names = rest;
        const std::optional<QStringView> time = timeAtEnd(rest, names);
        for (const QStringView name : names.tokenize(kBetweenKinds)) {
            if (const std::optional<ErrorKind> kind = kindNamed(name)) {
                if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end())
                    kinds.push_back(*kind);
            } else {
                m_practiceDamaged = true;
            }
        }
        m_kindsGoOn = !time;
        if (time)
            (m_kindsOfAssignment ? run.assignment->startTime : run.practice->startTime) =
                RecordTime::read(*time).value_or(RecordTime());
        if (!m_kindsGoOn && m_practiceDamaged)
            ++m_runs.unparsedLines;
    }

    void startPractice(QStringView rest)
    {
        ReportRun& run = current();
        // A second sheet in one run, as only an edited report has, is read
        // as going on from the first.
        if (!run.practice)
            run.practice.emplace();
        run.practice->solved = false;
        m_inPractice = true;
        m_inAssignment = false;
        m_kindsOfAssignment = false;
        m_practiceDamaged = false;
        readPracticeKinds(rest);
    }

    void startAssignment(QStringView rest)
    {
        ReportRun& run = current();
        if (!run.assignment)
            run.assignment.emplace();
        run.assignment->done = false;
        m_inAssignment = true;
        m_inPractice = false;
        m_kindsOfAssignment = true;
        m_practiceDamaged = false;
        readPracticeKinds(rest);
    }

    void finishAssignment(QStringView time)
    {
        if (m_inAssignment) {
            current().assignment->done = true;
            current().assignment->doneTime = RecordTime::read(time).value_or(RecordTime());
        } else {
            ++m_runs.unparsedLines; // no assignment to have been done
        }
        m_inAssignment = false;
    }

    // A line after a practice record whose time has not come yet: the next of
    // its kinds, as the report window puts each on a line of its own, the
    // last with the time. False for a line that names no kind, which ends
    // the record without its time: an exit line, say, is not taken for one.
    bool continuePracticeKinds(QStringView line)
    {
        QStringView name = line;
        static_cast<void>(timeAtEnd(line, name)); // without a time the line is the name
        if (!kindNamed(name)) {
            m_kindsGoOn = false;
            ++m_runs.unparsedLines; // the record that has lost its end
            return false;
        }
        readPracticeKinds(line);
        return true;
    }

    // rest: a start or clearing record after its fixed words, the date and
    // the time.
    void startRun(QStringView rest)
    {
        const qsizetype at = rest.lastIndexOf(kBeforeTime);
        const QStringView time =
            at < 0 ? QStringView() : withoutBlanksAround(rest.sliced(at + kBeforeTime.size()));
        if (at < 0 || !isRecordTime(time)) {
            ++m_runs.unparsedLines;
            return;
        }
        ReportRun run;
        run.started = true;
        // The day's runs share their date: it is read once a day.
        const QStringView date = withoutBlanksAround(rest.first(at));
        if (m_dateText.isNull() || m_dateText != date) {
            m_dateText = date.toString();
            m_date = RunDate::read(date);
        }
        run.date = m_date;
        run.startTime = RecordTime::read(time).value_or(RecordTime());
        m_runs.runs.push_back(std::move(run));
        m_open = true;
        m_inPractice = false;
        m_inAssignment = false;
        m_kindsGoOn = false;
    }

    // Records after a run's end and before the next start, or before the
    // first start, make a run of their own whose date is unknown.
    ReportRun& current()
    {
        if (!m_open) {
            m_runs.runs.emplace_back();
            m_open = true;
        }
        return m_runs.runs.back();
    }
    qsizetype currentIndex() const { return qsizetype(m_runs.runs.size()) - 1; }

    const WrongAnswerVisitor m_visit;
    const WrongAnswerVisitor m_visitPractice;
    const WrongAnswerVisitor m_visitAssignment;
    WrongAnswerReading m_row; // the storage of every wrong answer's numbers
    ReportRuns m_runs;
    // The date of the newest start, and its text as the record gives it.
    QString m_dateText;
    RunDate m_date;
    bool m_open = false;
    // Between a practice record and its solution, in the same run.
    bool m_inPractice = false;
    // Between the teacher's assignment's record and its end, in the same run.
    bool m_inAssignment = false;
    // The practice record's kinds go on on the next line.
    bool m_kindsGoOn = false;
    // The kinds read are those of the assignment's record.
    bool m_kindsOfAssignment = false;
    // The practice record names something that is no kind.
    bool m_practiceDamaged = false;
};

qsizetype wrongAnswerTotal(const ReportRun& run)
{
    qsizetype total = 0;
    for (const qsizetype n : run.wrongAnswers)
        total += n;
    return total;
}

std::span<const ReportRun> newestRuns(std::span<const ReportRun> runs, qsizetype count)
{
    const auto kept =
        std::min(runs.size(), static_cast<std::size_t>(std::max<qsizetype>(count, 0)));
    return runs.last(kept);
}

namespace {

// The line's columns; nothing when no sheet has the sign it holds or it is
// too short.
std::optional<WrongAnswerTexts> wrongAnswerColumns(QStringView line)
{
    qsizetype shift = 0;
    std::optional<Operation> operation = operationAt(line, kSignIndex);
    if (!operation) {
        shift = 1;
        operation = operationAt(line, kSignIndex - 1);
    }
    if (!operation)
        return std::nullopt;
    const qsizetype sign = kSignIndex - shift;
    const qsizetype answer = kAnswerIndex - shift;
    const qsizetype right = kRightIndex - shift;
    if (line.size() <= right)
        return std::nullopt;
    return WrongAnswerTexts{line.first(sign), *operation, line.sliced(sign + 1, answer - sign - 1),
                            withoutBlanksAround(line.sliced(answer, right - answer)),
                            line.sliced(right)};
}

} // namespace

bool readWrongAnswerLine(QStringView line, WrongAnswerReading& into)
{
    const std::optional<WrongAnswerTexts> texts = wrongAnswerColumns(line);
    return texts && into.readLine(*texts);
}

std::optional<Operation> wrongAnswerOperation(QStringView line)
{
    const std::optional<WrongAnswerTexts> texts = wrongAnswerColumns(line);
    if (!texts)
        return std::nullopt;
    for (const QStringView number : {texts->first, texts->second, texts->right}) {
        if (!exact::isWrittenAsReportNumber(number))
            return std::nullopt;
    }
    return texts->operation;
}

ReportRunsReader::ReportRunsReader(const WrongAnswerVisitor& visit,
                                   const WrongAnswerVisitor& visitPractice,
                                   const WrongAnswerVisitor& visitAssignment)
    : m_runs(std::make_unique<Runs>(visit, visitPractice, visitAssignment))
{
}

ReportRunsReader::~ReportRunsReader() = default;

void ReportRunsReader::read(QStringView part)
{
    forEachReportLine(part, [this](QStringView line, qsizetype) { m_runs->readLine(line); });
}

WrongAnswerCount ReportRunsReader::countWrongAnswer(Operation operation)
{
    return m_runs->countWrongAnswer(operation);
}

const ReportRun& ReportRunsReader::run(qsizetype index) const
{
    return m_runs->run(index);
}

void ReportRunsReader::readOtherLine(QStringView line)
{
    m_runs->readOtherLine(line);
}

void ReportRunsReader::reserveRuns(std::size_t runs)
{
    m_runs->reserveRuns(runs);
}

ReportRuns ReportRunsReader::finish()
{
    return m_runs->finish();
}

ReportRuns readReportRuns(QStringView text, const WrongAnswerVisitor& visit,
                          const WrongAnswerVisitor& visitPractice,
                          const WrongAnswerVisitor& visitAssignment)
{
    ReportRunsReader reader(visit, visitPractice, visitAssignment);
    reader.read(text);
    return reader.finish();
}

} // namespace cifernok
