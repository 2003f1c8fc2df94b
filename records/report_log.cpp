// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_log.h"

#include "control_characters.h"
#include "field_reader.h"
#include "hidden_file.h"
#include "report_columns.h"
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

// Each field becomes one line ended by LF, written over the text it is read
// from. A field and its LF never take more room than the field and the comma
// or line end after it, so the writing never overtakes the reading: a report
// of many megabytes is turned into its lines without a second copy of it.
// Only the last field of a text without a final line end has no room left
// for its LF.
QString fieldsAsLines(QString text)
{
    QChar* const out = text.data();
    const QStringView in(out, text.size());
    qsizetype written = 0;
    qsizetype position = 0;
    bool lineEndMissing = false;
    while (position < in.size()) {
        const std::optional<QStringView> field = readField(in, position);
        if (!field)
            break;
        std::copy(field->begin(), field->end(), out + written);
        written += field->size();
        if (written < position)
            out[written++] = u'\n';
        else
            lineEndMissing = true;
    }
    text.truncate(written);
    if (lineEndMissing)
        text.append(u'\n');
    return text;
}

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

ReportItems readReportItemsAt(const QString& path, qint64 longest)
{
    TextRead read = readTextFile(path, longest, KeptPart::Newest);
    if (read.status == ReadStatus::NotRegular)
        return {ReportItems::Status::NotRegular, {}};
    if (read.status == ReadStatus::Unreadable)
        return {ReportItems::Status::Unreadable, {}, std::move(read.reason)};
    if (read.status != ReadStatus::Ok)
        return {};
    if (!read.cut)
        return {ReportItems::Status::Whole, fieldsAsLines(std::move(read.text))};
    // The cut falls inside a line: what stands before the first line end is
    // the tail of a record whose start is not there.
    read.text.remove(0, read.text.indexOf(u'\n') + 1);
    return {ReportItems::Status::Newest, fieldsAsLines(std::move(read.text))};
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
