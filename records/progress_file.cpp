// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress_file.h"

#include "field_reader.h"
#include "hidden_file.h"
#include "today_text.h"

#include "platform/records_log.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"

#include <cerrno>

namespace cifernok {

namespace {

// What the first field holds in every record this program or an older
// version wrote.
bool isCompletionText(QStringView text)
{
    return text == neverSolvedText() || isTodayText(text);
}

QString recordLine(const QString& lastCompletion, const PasswordField& passwordField)
{
    return u'"' + lastCompletion + QStringLiteral("\",\"") + passwordField.text() + u'"';
}

// The record when the text is the one line a writer of it makes, and its line
// end, and nothing else. Any other file that starts with two fields is
// damaged (the first two lines of a PDF read as "%PDF-1.4" and "%ГўГЈ"): its
// second field is never taken for a password in clear.
std::optional<ProgressRecord> parseRecord(QStringView text)
{
    qsizetype position = 0;
    const std::optional<QStringView> lastCompletion = readField(text, position);
    if (!lastCompletion || !isCompletionText(*lastCompletion))
        return std::nullopt;
    std::optional<PasswordField> passwordField = readPasswordField(text, position);
    if (!passwordField)
        return std::nullopt;
    ProgressRecord record{lastCompletion->toString(), std::move(*passwordField)};
    if (text != recordLine(record.lastCompletion, record.passwordField) + QStringLiteral("\r\n"))
        return std::nullopt;
    return record;
}

// The last guard before the disk: a record that would read back as anything
// else, or as a damaged one, is not written, whatever its fields came from.
bool readsBackAs(const QString& line, const QString& lastCompletion,
                 const PasswordField& passwordField)
{
    const std::optional<ProgressRecord> record =
        parseRecord(fromWindows1251(toWindows1251(line)) + QStringLiteral("\r\n"));
    return record && record->lastCompletion == lastCompletion &&
           record->passwordField.text() == passwordField.text();
}

// The writers that keep the other field cannot write without the record; the
// caller may not say so, so the file and the reason go to the log here.
WriteResult refuseUnreadable(const DataDirectory& directory, ProgressFailure failure)
{
    const QString why = failure == ProgressFailure::Missing ? QStringLiteral("missing")
                        : failure == ProgressFailure::NotRegular
                            ? notRegularText()
                            : QStringLiteral("damaged or unreadable");
    qCWarning(recordsLog).noquote() << "cannot read the progress record" << directory.progressPath()
                                    << QStringLiteral(":") << why;
    return WriteResult::refused(QStringLiteral("the progress record is ") + why);
}

} // namespace

QString neverSolvedText()
{
    return QStringLiteral("ни разу не решены");
}

ProgressRead readProgress(const DataDirectory& directory)
{
    ProgressReadWithReason read = readProgressWithReason(directory);
    if (auto* record = std::get_if<ProgressRecord>(&read))
        return std::move(*record);
    return std::get<ProgressProblem>(read).failure;
}

ProgressReadWithReason readProgressWithReason(const DataDirectory& directory)
{
    TextRead read = readTextFile(directory.progressPath(), kLongestProgressRecord, KeptPart::First);
    switch (read.status) {
    case ReadStatus::Missing:
        return ProgressProblem{ProgressFailure::Missing};
    case ReadStatus::NotRegular:
        return ProgressProblem{ProgressFailure::NotRegular};
    case ReadStatus::Unreadable:
        return ProgressProblem{ProgressFailure::Unreadable, std::move(read.reason)};
    case ReadStatus::Ok:
        break;
    }
    // More than a record can take is no record either.
    std::optional<ProgressRecord> record = read.cut ? std::nullopt : parseRecord(read.text);
    if (!record)
        return ProgressProblem{};
    return std::move(*record);
}

WriteResult writeProgress(const DataDirectory& directory, const QString& lastCompletion,
                          const PasswordField& passwordField)
{
    // Checked before the slow hash of a clear field, which would be in vain.
    if (!isCompletionText(lastCompletion)) {
        qCWarning(recordsLog).noquote()
            << "refused a record whose first field is no date text:" << directory.progressPath();
        return WriteResult::refused(QStringLiteral("the first field is no date text"));
    }
    if (passwordField.isClear()) {
        const std::optional<PasswordField> verifier = makePasswordField(passwordField.text());
        if (!verifier) {
            qCWarning(recordsLog).noquote()
                << "cannot compute the verifier to write" << directory.progressPath()
                << QStringLiteral(": not enough memory");
            return WriteResult::systemError(ENOMEM);
        }
        return writeProgress(directory, lastCompletion, *verifier);
    }
    const QString line = recordLine(lastCompletion, passwordField);
    if (!readsBackAs(line, lastCompletion, passwordField)) {
        qCWarning(recordsLog).noquote()
            << "refused a record that would not read back:" << directory.progressPath();
        return WriteResult::refused(QStringLiteral("the record would not read back"));
    }
    return rewriteKeepingHidden(directory.progressPath(), {line});
}

WriteResult recordCompletion(const DataDirectory& directory, const Clock& clock)
{
    const ProgressRead read = readProgress(directory);
    const auto* record = std::get_if<ProgressRecord>(&read);
    if (!record)
        return refuseUnreadable(directory, std::get<ProgressFailure>(read));
    return writeProgress(directory, todayText(clock), record->passwordField);
}

std::optional<PasswordField> changePassword(const DataDirectory& directory, QStringView newPassword)
{
    // The slow hash comes first, so the record is read as late as possible.
    std::optional<PasswordField> field = makePasswordField(newPassword);
    if (!field || !storePasswordField(directory, *field))
        return std::nullopt;
    return field;
}

WriteResult storePasswordField(const DataDirectory& directory, const PasswordField& field)
{
    const ProgressRead read = readProgress(directory);
    QString lastCompletion;
    if (const auto* record = std::get_if<ProgressRecord>(&read))
        lastCompletion = record->lastCompletion;
    else if (std::get<ProgressFailure>(read) == ProgressFailure::Missing)
        lastCompletion = neverSolvedText();
    else
        return refuseUnreadable(directory, std::get<ProgressFailure>(read));
    return writeProgress(directory, lastCompletion, field);
}

WriteResult upgradeClearPassword(const DataDirectory& directory)
{
    const ProgressRead read = readProgress(directory);
    const auto* record = std::get_if<ProgressRecord>(&read);
    if (!record)
        return refuseUnreadable(directory, std::get<ProgressFailure>(read));
    if (!record->passwordField.isClear())
        return {};
    return writeProgress(directory, record->lastCompletion, record->passwordField);
}

} // namespace cifernok
