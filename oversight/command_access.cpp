// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_access.h"

#include "parent_access.h"
#include "report_text.h"

#include "platform/regular_file.h"
#include "records/progress_file.h"
#include "records/report_log.h"

namespace cifernok {

// Decides whether a command may read the parent's records, and reads the report for it.
// commandAccess derives the rule from the progress record, and runUnderPasswordRule applies it,
// calling work only when the record is missing or the prompt was answered rightly.
// readCommandReport does not consult that rule itself.
CommandAccess commandAccess(const DataDirectory& directory)
{
    ProgressReadWithReason read = readProgressWithReason(directory);
    if (auto* record = std::get_if<ProgressRecord>(&read))
        return {CommandAccess::Kind::PasswordFirst, std::move(record->passwordField)};
    const ProgressProblem& problem = std::get<ProgressProblem>(read);
    // Only a missing record gives free access. Any other failure refuses, since a password may
    // stand in the record that cannot be read.
    if (problem.failure == ProgressFailure::Missing)
        return {CommandAccess::Kind::Free};
    return {CommandAccess::Kind::Refused, std::nullopt, recordProblemText(problem)};
}

CommandResult runUnderPasswordRule(const DataDirectory& directory, bool windowsCanBeShown,
                                   const PasswordAsker& prompt,
                                   const std::function<CommandResult()>& work)
{
    const CommandAccess access = commandAccess(directory);
    switch (access.kind) {
    case CommandAccess::Kind::Free:
        return work();
    case CommandAccess::Kind::Refused:
        return {CommandStatus::Failed, access.reason + QStringLiteral("; пароль проверить нельзя, "
                                                                      "ничего не записано")};
    case CommandAccess::Kind::PasswordFirst:
        break;
    }
    // Checked before the prompt is called, as the prompt needs a window.
    if (!windowsCanBeShown)
        return {CommandStatus::Failed,
                QStringLiteral("Отчёт на этом компьютере защищён паролем, а окно для пароля "
                               "открыть негде: нет дисплея. Запустите команду в графическом "
                               "сеансе. Ничего не записано")};
    // commandAccess sets passwordField together with PasswordFirst, the only kind that gets this
    // far.
    switch (prompt(*access.passwordField)) {
    case PromptAnswer::Right:
        // The status of work is passed on as it is, so a right password can still end in Failed.
        return work();
    case PromptAnswer::Wrong:
        return {CommandStatus::PasswordRefused,
                QStringLiteral("Введён неверный пароль, ничего не записано")};
    case PromptAnswer::Cancelled:
        break;
    }
    return {CommandStatus::PasswordRefused, QStringLiteral("Пароль не введён, ничего не записано")};
}

CommandReport readCommandReport(const DataDirectory& directory, const Clock& clock)
{
    // A missing report is no empty table: the command was likely run on the
    // wrong computer or account, and should say so.
    const auto kind = checkRegularFile(directory.reportPath());
    // Only a missing file ends here. Other failures to open go on to the reading below, whose
    // status picks the message.
    if (const auto* failure = std::get_if<OpenFailure>(&kind);
        failure && failure->kind == OpenFailure::Kind::Missing)
        return {std::nullopt, QStringLiteral("Отчёта нет: файл ") + directory.reportPath() +
                                  QStringLiteral(" не найден")};
    const ReportItems items = ReportLog(directory, clock).readReportItems();
    switch (items.status) {
    case ReportItems::Status::Whole:
    case ReportItems::Status::Newest:
        // A report read only as far as its newest part counts as read too, and problem stays
        // empty.
        return {reportBoxText(items)};
    case ReportItems::Status::NotRegular:
        return {std::nullopt, QStringLiteral("Не удалось прочитать отчёт ") +
                                  directory.reportPath() + QStringLiteral(": ") +
                                  notRegularWords()};
    case ReportItems::Status::Unreadable:
        break;
    }
    return {std::nullopt, QStringLiteral("Не удалось прочитать отчёт ") + directory.reportPath() +
                              QStringLiteral(": ") + items.reason};
}

} // namespace cifernok
