// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_snapshot.h"

#include "drill/access_outcome.h"
#include "drill/lost_records.h"
#include "drill/new_password.h"
#include "platform/clock.h"
#include "platform/data_directory.h"
#include "platform/write_result.h"
#include "records/password_field.h"
#include "records/progress_file.h"

#include <QString>
#include <memory>
#include <optional>

namespace cifernok {

// The report window's side of the records, without the window: the verifier
// read at its load, the report read after the right password, the password
// change and the clearing, and which view the window shows. Every rule of
// who may see and change what is here; the window shows the view and tells
// the outcomes.
class ParentAccess
{
public:
    enum class View
    {
        Locked,
        Report,
        PasswordChange,
    };

    // lost: what the drill knows of the records the report did not take;
    // none, and nothing is known of them.
    ParentAccess(DataDirectory directory, const Clock& clock, LostRecords* lost = nullptr);

    // The window's load: reads the progress record and locks. Nothing of the
    // report is read before the password.
    void load();

    // Locked view: Opened switches to the report view with the report's
    // lines found now (their text is read when it is shown), and the records
    // lost until now. A wrong password leaves the view as it is.
    AccessOutcome open(QStringView typed);
    // Report view to the password-change view.
    void beginPasswordChange();
    // Password-change view: Stored returns to the report view.
    AccessOutcome storeNewPassword(QStringView typed);
    // Report view: Cleared leaves an empty report shown. The report begins
    // anew with the record of the clearing and keeps its recent password
    // notices (ReportLog::clearReport); one that cannot be read is not
    // cleared, as its notices would be lost with it.
    AccessOutcome clearReport();

    View view() const { return m_view; }
    // Until the report view is first reached, an empty report.
    const std::shared_ptr<const ReportSnapshot>& snapshot() const { return m_snapshot; }

private:
    DataDirectory m_directory;
    const Clock& m_clock;
    LostRecords* m_lost = nullptr;
    View m_view = View::Locked;
    // Nothing when the record could not be read: no text opens the report
    // then, and the reason says why.
    std::optional<PasswordField> m_passwordField;
    QString m_recordProblem;
    std::shared_ptr<const ReportSnapshot> m_snapshot;
};

// Why the progress record could not be read, in the parent's words.
QString recordProblemText(const ProgressProblem& problem);

} // namespace cifernok
