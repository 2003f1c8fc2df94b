// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/error_kind.h"
#include "engine/stage.h"
#include "platform/clock.h"
#include "platform/data_directory.h"
#include "platform/write_result.h"

#include <QString>
#include <QStringList>
#include <span>

namespace cifernok {

// What of the report there is to show.
struct ReportItems
{
    enum class Status
    {
        Whole,      // every line; a missing report has none
        Newest,     // larger than is read: its newest lines, from a line start
        NotRegular, // a link, FIFO, device or directory in its place: no text
        Unreadable, // the system refused the read: no text, reason says why
    };
    Status status = Status::Whole;
    QString text;
    QString reason{}; // Unreadable: the system's words
};

// The report is never read past this many bytes.
inline constexpr qint64 kLongestReportRead = qint64(1) << 30;

// How many days back the parent's clearing keeps the password notices: today
// and this many days before it.
inline constexpr int kKeptNoticeDays = 30;

// What the parent's clearing keeps of the report (ReportLog::keptNotices).
struct KeptNotices
{
    // As the report was read; Unreadable keeps nothing, reason says why.
    ReportItems::Status status = ReportItems::Status::Whole;
    QString reason{};
    QStringList lines{}; // the notices' lines, oldest first
};

// The report at path as the report window shows it (ReportLog::readReportItems),
// wherever it lies: the local one or a child's copy in a sharing folder. Only
// reads; no directory is made on the way. The text is that of the report
// box's lines (ReportLines), so the box and every reader of the whole text
// show the same report.
[[nodiscard]] ReportItems readReportItemsAt(const QString& path,
                                            qint64 longest = kLongestReportRead);

// The parent's account of the drill: every record kind with its exact lines.
// Each operation opens, writes or reads, and closes the report within the
// call. A record that cannot be written is lost and the call says why;
// nothing throws and the drill goes on.
class ReportLog
{
public:
    ReportLog(DataDirectory directory, const Clock& clock);

    WriteResult appendProgramStart() const;
    // One line with the first operand, the operation's sign, the second
    // operand, the answer and the right result at columns 1, 13, 14, 24 and
    // 38. A text that reaches past the next column is followed directly by
    // the next text, and the columns after it stay where they are wherever
    // there is room. Control characters in the texts are written as '?', so a
    // typed answer cannot break the line.
    WriteResult appendWrongAnswer(const WrongAnswerTexts& texts) const;
    // Writes nothing for AllSolved, which no sheet is.
    WriteResult appendFastStageNote(Stage finished) const;
    WriteResult appendCompletion() const;
    // The practice sheet of "работа над ошибками", laid out before the
    // addition sheet and aimed at the kinds, named in their order; and the
    // same sheet solved. One line each, with no empty line around them, as
    // the completion of the four sheets has none. Its wrong answers are
    // ordinary wrong-answer lines between the two.
    WriteResult appendPracticeStart(std::span<const ErrorKind> kinds) const;
    WriteResult appendPracticeSolved() const;
    // The teacher's assignment in the practice sheet's place, the same way:
    // its kinds when its first sheet is laid out, and its last sheet solved.
    WriteResult appendAssignmentStart(std::span<const ErrorKind> kinds) const;
    WriteResult appendAssignmentDone() const;
    WriteResult appendProgramExit(bool allSolved) const;
    WriteResult appendCalculatorDetected() const;
    WriteResult appendCalculatorClosed() const;
    // A first run done again over a lost progress record keeps the report and
    // says so.
    WriteResult appendPasswordSetAnew() const;
    // A password found in clear at start-up, now kept as a verifier: only an
    // older version or an edit of the file puts one there, and an edit would
    // otherwise set the report's password without a trace.
    WriteResult appendClearPasswordReplaced() const;

    // The report becomes one empty line, as a new report begins.
    WriteResult resetReport() const;
    // The password notices (appendPasswordSetAnew, appendClearPasswordReplaced)
    // of the last kKeptNoticeDays days, in their order, each line as it was
    // written. A notice is written before the start it belongs to, so its day
    // is that of the first start (or clearing) after it; a notice with none
    // after it is of now. Of a report larger than is read, those of its
    // newest part, which the report window shows.
    [[nodiscard]] KeptNotices keptNotices() const;
    // The parent's clearing: the report becomes the record of the clearing,
    // empty line, "Отчёт очищен " + todayText + " в " + time, empty line,
    // followed by each notice given as the record it was (empty line, the
    // notice, empty line), so that clearing cannot wipe out that the password
    // was given anew. One replacement: a crash leaves the old report or this.
    WriteResult clearReport(const QStringList& keptNotices) const;
    // The lines as the report window shows them: each line read as fields,
    // one field a line, each line ended by LF as a text box takes it. The
    // empty text when the report is missing or cannot be read. Of a report
    // larger than longest bytes, its newest part.
    [[nodiscard]] ReportItems readReportItems(qint64 longest = kLongestReportRead) const;
    // Whether the report holds more than blanks and empty lines, such as the
    // one empty line of a new report; reads only as far as the first other
    // character. False when it is missing or cannot be read.
    bool holdsRecords() const;

private:
    WriteResult append(const QStringList& lines) const;
    QString timeText() const;

    DataDirectory m_directory;
    const Clock& m_clock;
};

} // namespace cifernok
