// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_log.h"

#include "hidden_file.h"
#include "report_format.h"
#include "report_lines.h"
#include "report_runs.h"
#include "today_text.h"

#include "platform/text_file.h"

#include <algorithm>
#include <array>

namespace cifernok {

namespace {

// The bytes Windows-1251 gives for the characters QString::trimmed() drops:
// tab, line feed, vertical tab, form feed, carriage return, blank and the
// no-break space.
bool isBlank(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20 || byte == 0xA0;
}

// A notice is kept unless the report shows it older than the days kept: its
// day is that of the start after it, and one without a dated start after it
// may be of today.
bool isKeptNotice(const ReportNotice& notice, const std::vector<ReportRun>& runs, QDate today)
{
    if (notice.nextRun >= qsizetype(runs.size()))
        return true;
    const ReportRun& next = runs[std::size_t(notice.nextRun)];
    const QDate day = next.started ? next.date.day() : QDate();
    return !day.isValid() || day.daysTo(today) <= kKeptNoticeDays;
}

// The runs' reading of the report's lines a part of this many characters at
// a time, so that a large report is never held whole.
constexpr qint64 kClearingPart = qint64(1) << 20;

} // namespace

ReportLog::ReportLog(DataDirectory directory, const Clock& clock)
    : m_directory(std::move(directory))
    , m_clock(clock)
{
}

WriteResult ReportLog::appendProgramStart() const
{
    return append(programStartRecord(todayText(m_clock), timeText()));
}

WriteResult ReportLog::appendWrongAnswer(const WrongAnswerTexts& texts) const
{
    return append(wrongAnswerRecord(texts));
}

WriteResult ReportLog::appendFastStageNote(Stage finished) const
{
    const QStringList note = fastStageRecord(finished);
    if (note.isEmpty())
        return WriteResult::refused(QStringLiteral("no sheet was finished"));
    return append(note);
}

WriteResult ReportLog::appendCompletion() const
{
    return append(completionRecord(timeText()));
}

WriteResult ReportLog::appendPracticeStart(std::span<const ErrorKind> kinds) const
{
    return append(practiceStartRecord(kinds, timeText()));
}

WriteResult ReportLog::appendPracticeSolved() const
{
    return append(practiceSolvedRecord(timeText()));
}

WriteResult ReportLog::appendAssignmentStart(std::span<const ErrorKind> kinds) const
{
    return append(assignmentStartRecord(kinds, timeText()));
}

WriteResult ReportLog::appendAssignmentDone() const
{
    return append(assignmentDoneRecord(timeText()));
}

WriteResult ReportLog::appendProgramExit(bool allSolved) const
{
    return append(programExitRecord(allSolved, timeText()));
}

WriteResult ReportLog::appendCalculatorDetected() const
{
    return append(calculatorDetectedRecord(timeText()));
}

WriteResult ReportLog::appendCalculatorClosed() const
{
    return append(calculatorClosedRecord(timeText()));
}

WriteResult ReportLog::appendPasswordSetAnew() const
{
    return append(passwordSetAnewRecord(timeText()));
}

WriteResult ReportLog::appendClearPasswordReplaced() const
{
    return append(clearPasswordReplacedRecord(timeText()));
}

WriteResult ReportLog::resetReport() const
{
    return rewriteKeepingHidden(m_directory.reportPath(), {QString()});
}

KeptNotices ReportLog::keptNotices() const
{
    const ReportLines lines = ReportLines::read(m_directory.reportPath());
    if (lines.status() == ReportItems::Status::Unreadable)
        return {lines.status(), lines.reason()};
    ReportRunsReader reader({}, {});
    // The window's own notice above the lines is no record.
    for (qsizetype line = lines.noticeCount(); line < lines.count();) {
        const qint64 start = lines.lineStart(line);
        const qsizetype end = lines.lineAt(start + kClearingPart);
        // A line longer than a part is no record, and is not held to be
        // read: a sparse report's zeros can make one of a gigabyte.
        if (end == line) {
            ++line;
            continue;
        }
        reader.read(lines.text(start, lines.lineStart(end)));
        line = end;
    }
    const ReportRuns runs = reader.finish();
    KeptNotices kept{lines.status()};
    for (const ReportNotice& notice : runs.notices) {
        if (isKeptNotice(notice, runs.runs, m_clock.today()))
            kept.lines << notice.line;
    }
    return kept;
}

WriteResult ReportLog::clearReport(const QStringList& keptNotices) const
{
    return rewriteKeepingHidden(m_directory.reportPath(),
                                reportClearedRecord(todayText(m_clock), timeText(), keptNotices));
}

ReportItems readReportItemsAt(const QString& path, qint64 longest)
{
    const ReportLines lines = ReportLines::read(path, longest);
    switch (lines.status()) {
    case ReportItems::Status::Whole:
    case ReportItems::Status::Newest:
        break;
    case ReportItems::Status::NotRegular:
        return {ReportItems::Status::NotRegular, {}};
    case ReportItems::Status::Unreadable:
        return {ReportItems::Status::Unreadable, {}, lines.reason()};
    }
    return {lines.status(),
            lines.text(lines.lineStart(lines.noticeCount()), lines.characterCount())};
}

ReportItems ReportLog::readReportItems(qint64 longest) const
{
    return readReportItemsAt(m_directory.reportPath(), longest);
}

bool ReportLog::holdsRecords() const
{
    FileOpen opened = openRegularFileToRead(m_directory.reportPath());
    const auto* file = std::get_if<FileDescriptor>(&opened);
    if (!file)
        return false;
    std::array<char, 4096> buffer;
    for (qint64 at = 0;; at += qint64(buffer.size())) {
        const PartRead got = readAt(*file, at, buffer);
        if (std::any_of(buffer.data(), buffer.data() + got.size,
                        [](char c) { return !isBlank(c); }))
            return true;
        // Short only at the end, or where the system refused.
        if (got.size < qint64(buffer.size()))
            return false;
    }
}

WriteResult ReportLog::append(const QStringList& lines) const
{
    return appendLines(m_directory.reportPath(), lines);
}

QString ReportLog::timeText() const
{
    return timeOfDayText(m_clock);
}

} // namespace cifernok
