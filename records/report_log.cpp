// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_log.h"

#include "control_characters.h"
#include "hidden_file.h"
#include "report_columns.h"
#include "report_lines.h"
#include "report_runs.h"
#include "report_words.h"
#include "today_text.h"

#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cifernok {

namespace {

// A control character would bring its own line break or tab into the file.
QString withoutControls(const QString& text)
{
    return withControlsAs(text, u'?');
}

// Blanks until the next character stands in the column; none when the line
// already reaches it. Columns in the file are bytes.
void padToColumn(QString& line, qsizetype column)
{
    const qsizetype missing = column - 1 - windows1251Length(line);
    if (missing > 0)
        line += QString(missing, u' ');
}

struct FastStageNote
{
    const char16_t* first;
    const char16_t* second;
};

FastStageNote fastStageNote(Stage finished)
{
    switch (finished) {
    case Stage::Addition:
        return {u"Одно из двух: или решал вундеркинд,", u"или при решении примеров на сложение"};
    case Stage::Subtraction:
        return {u"Одно из двух: или решал вундеркинд,", u"или при решении примеров на вычитание"};
    case Stage::Multiplication:
        return {u"Обнаружена попытка обмана !!!", u"При решении примеров на умножение"};
    case Stage::Division:
        return {u"Обнаружена попытка обмана !!!", u"При решении примеров на деление"};
    case Stage::AllSolved:
        break;
    }
    return {nullptr, nullptr};
}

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
    const QDate day = next.started ? readTodayText(next.date) : QDate();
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
    return append({QString(),
                   QStringLiteral("Запуск программы ") + todayText(m_clock) +
                       QStringLiteral(" в ") + timeText(),
                   QString()});
}

WriteResult ReportLog::appendWrongAnswer(const QString& first, const QString& sign,
                                         const QString& second, const QString& answer,
                                         const QString& right) const
{
    QString line = withoutControls(first);
    padToColumn(line, kSignColumn);
    line += withoutControls(sign);
    padToColumn(line, kSecondColumn);
    line += withoutControls(second);
    padToColumn(line, kAnswerColumn);
    line += withoutControls(answer);
    padToColumn(line, kRightColumn);
    line += withoutControls(right);
    return append({line});
}

WriteResult ReportLog::appendFastStageNote(Stage finished) const
{
    const FastStageNote note = fastStageNote(finished);
    if (!note.first)
        return WriteResult::refused(QStringLiteral("no sheet was finished"));
    return append({QString(), QString::fromUtf16(note.first), QString::fromUtf16(note.second),
                   QStringLiteral("использовался калькулятор"), QString()});
}

WriteResult ReportLog::appendCompletion() const
{
    return append({QStringLiteral("Все примеры решены правильно в ") + timeText()});
}

WriteResult ReportLog::appendPracticeStart(std::span<const ErrorKind> kinds) const
{
    QStringList names;
    for (const ErrorKind kind : kinds)
        names << QString::fromUtf16(errorKindInfo(kind).name);
    return append({QStringLiteral("Работа над ошибками: ") + names.join(QStringLiteral(", ")) +
                   QStringLiteral(" в ") + timeText()});
}

WriteResult ReportLog::appendPracticeSolved() const
{
    return append({QStringLiteral("Работа над ошибками выполнена в ") + timeText()});
}

WriteResult ReportLog::appendProgramExit(bool allSolved) const
{
    QStringList lines;
    if (!allSolved)
        lines << QString() << QStringLiteral("Примеры решены не все");
    lines << QString() << QStringLiteral("Выход из программы в ") + timeText() << QString()
          << QString(50, u'-');
    return append(lines);
}

WriteResult ReportLog::appendCalculatorDetected() const
{
    return append({QString(), QStringLiteral("Обнаружена попытка обмана !!! в ") + timeText(),
                   QStringLiteral("При решении примеров используется калькулятор"), QString()});
}

WriteResult ReportLog::appendCalculatorClosed() const
{
    return append({QStringLiteral("Калькулятор закрыт в ") + timeText()});
}

WriteResult ReportLog::appendPasswordSetAnew() const
{
    return append(
        {QString(), QStringLiteral("Пароль доступа задан заново в ") + timeText(), QString()});
}

WriteResult ReportLog::appendClearPasswordReplaced() const
{
    return append({QString(),
                   QStringLiteral("Открытый пароль доступа заменён защищённым в ") + timeText(),
                   QString()});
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
    QStringList lines{QString(),
                      kReportClearedWords.toString() + todayText(m_clock) + QStringLiteral(" в ") +
                          timeText(),
                      QString()};
    for (const QString& notice : keptNotices)
        lines << QString() << notice << QString();
    return rewriteKeepingHidden(m_directory.reportPath(), lines);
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
    FileOpen opened = openRegularFile(m_directory.reportPath(), O_RDONLY);
    const auto* file = std::get_if<FileDescriptor>(&opened);
    if (!file)
        return false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file->get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        if (std::any_of(buffer, buffer + got, [](char c) { return !isBlank(c); }))
            return true;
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
