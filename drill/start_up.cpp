// SPDX-License-Identifier: GPL-3.0-or-later

#include "start_up.h"

#include "new_password.h"

#include "platform/file_attributes.h"
#include "platform/records_log.h"
#include "records/progress_file.h"
#include "records/report_log.h"

namespace cifernok {

StartUp::StartUp(DataDirectory directory, const Clock& clock)
    : m_directory(std::move(directory))
    , m_clock(clock)
    , m_lastCompletion(neverSolvedText())
{
}

StartScreen StartUp::decide()
{
    const ProgressRead read = readProgress(m_directory);
    if (const auto* record = std::get_if<ProgressRecord>(&read)) {
        // A password in clear goes no further than this start. The note is
        // written only for a replacement that happened; one that failed is
        // tried again, and noted, at the next start.
        if (record->passwordField.isClear() && upgradeClearPassword(m_directory))
            logIfLost(ReportLog(m_directory, m_clock).appendClearPasswordReplaced(),
                      "clear password replaced");
        return StartScreen::MainWindow;
    }
    // No first run can write over what stands in the record's place; the
    // drill goes on without one, and the report stays locked.
    if (std::get<ProgressFailure>(read) == ProgressFailure::NotRegular)
        return StartScreen::MainWindow;
    // Missing or damaged alike: the new record starts as never solved.
    m_lastCompletion = neverSolvedText();
    return StartScreen::FirstRun;
}

WriteResult StartUp::beginFirstRun(const PasswordField& passwordField)
{
    if (WriteResult written = writeProgress(m_directory, m_lastCompletion, passwordField); !written)
        return written;
    startReport();
    // Hidden alone, which also takes a read-only attribute off both files. A
    // file that stays in sight is still a sound record, so the drill begins.
    logIfLost(setHiddenAlone(m_directory.reportPath()), "hidden report");
    logIfLost(setHiddenAlone(m_directory.progressPath()), "hidden progress");
    return {};
}

AccessOutcome StartUp::acceptFirstPassword(QStringView typed)
{
    std::variant<PasswordField, AccessOutcome> field = newPasswordField(typed);
    if (auto* refused = std::get_if<AccessOutcome>(&field))
        return *refused;
    if (const WriteResult written = beginFirstRun(std::get<PasswordField>(field)); !written)
        return {AccessResult::NotStored, notWrittenText(u"Setuptil.log", written)};
    return {AccessResult::Stored};
}

void StartUp::startReport() const
{
    const ReportLog report(m_directory, m_clock);
    // The record was lost, not the report: the parent keeps every record of
    // it and sees that the password was given anew. A report that cannot be
    // started is no reason to keep the child from the drill, whose own
    // records would be lost the same way.
    if (report.holdsRecords())
        logIfLost(report.appendPasswordSetAnew(), "password set anew");
    else
        logIfLost(report.resetReport(), "new report");
}

} // namespace cifernok
