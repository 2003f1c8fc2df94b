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

// Nothing this system writes into the record may end a field early or start a
// line; a first field read back from a damaged record could hold anything.
QString storableField(const QString& text)
{
    // A character the file's coding lacks comes back as '?' anyway.
    QString out = fromWindows1251(toWindows1251(text));
    for (QChar& c : out) {
        if (c == u'"' || c == u',' || c.category() == QChar::Other_Control)
            c = u'?';
    }
    return out;
}

QString recordLine(const QString& lastCompletion, const PasswordField& passwordField)
{
    return u'"' + storableField(lastCompletion) + QStringLiteral("\",\"") + passwordField.text() +
           u'"';
}

// The last guard before the disk: a record that would read back as anything
// else is not written, whatever its fields came from.
bool readsBackAs(const QString& line, const QString& lastCompletion,
                 const PasswordField& passwordField)
{
    const QString text = fromWindows1251(toWindows1251(line)) + QStringLiteral("\r\n");
    qsizetype position = 0;
    const std::optional<QStringView> first = readField(text, position);
    if (!first || *first != lastCompletion)
        return false;
    const std::optional<PasswordField> second = readPasswordField(text, position);
    return second && second->text() == passwordField.text() && position == text.size();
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
    qsizetype position = 0;
    const std::optional<QStringView> lastCompletion = readField(read.text, position);
    if (!lastCompletion)
        return ProgressProblem{};
    std::optional<PasswordField> passwordField = readPasswordField(read.text, position);
    if (!passwordField)
        return ProgressProblem{};
    return ProgressRecord{lastCompletion->toString(), std::move(*passwordField)};
}

WriteResult writeProgress(const DataDirectory& directory, const QString& lastCompletion,
                          const PasswordField& passwordField)
{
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
    if (!readsBackAs(line, storableField(lastCompletion), passwordField)) {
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
