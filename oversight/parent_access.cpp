// SPDX-License-Identifier: GPL-3.0-or-later

#include "parent_access.h"

#include "platform/records_log.h"
#include "platform/regular_file.h"
#include "records/progress_file.h"
#include "records/report_lines.h"
#include "records/report_log.h"

#include <cerrno>
#include <variant>

namespace cifernok {
namespace {

// Keeps the locked, report and password-change views and moves between them only when a step
// succeeds. load() locks and takes the verifier from the progress record, open() checks the typed
// text against it and only then reads the report, and the other actions work from the report view.
// An action called in the wrong view returns a default outcome and changes nothing. Failures reach
// the caller as an outcome with a text, while record and report reading problems are also logged.
void logRecordProblem(const DataDirectory& directory, const ProgressProblem& problem)
{
    QString why = problem.reason;
    if (problem.failure == ProgressFailure::Missing)
        why = systemErrorText(ENOENT);
    else if (problem.failure == ProgressFailure::NotRegular)
        why = notRegularText();
    else if (why.isEmpty())
        why = QStringLiteral("damaged record");
    qCWarning(recordsLog).noquote() << "the report window cannot read the progress record"
                                    << directory.progressPath() << QStringLiteral(":") << why;
}

// Only where the lines lie is read now; their text waits for the first
// window that needs it whole.
std::shared_ptr<const ReportSnapshot> readSnapshot(const DataDirectory& directory,
                                                   std::optional<RecordLoss> loss)
{
    // A report that cannot be read is logged and still gives a snapshot, so open() succeeds and
    // the status stays available through its lines.
    auto lines = std::make_shared<const ReportLines>(ReportLines::read(directory.reportPath()));
    if (lines->status() == ReportItems::Status::Unreadable ||
        lines->status() == ReportItems::Status::NotRegular)
        qCWarning(recordsLog).noquote()
            << "cannot show the report" << directory.reportPath() << QStringLiteral(":")
            << (lines->status() == ReportItems::Status::NotRegular ? notRegularText()
                                                                   : lines->reason());
    return std::make_shared<const ReportSnapshot>(std::move(lines), std::move(loss));
}

} // namespace

QString recordProblemText(const ProgressProblem& problem)
{
    QString why;
    switch (problem.failure) {
    case ProgressFailure::Missing:
        why = QStringLiteral("файла нет");
        break;
    case ProgressFailure::NotRegular:
        why = notRegularWords();
        break;
    case ProgressFailure::Unreadable:
        // An empty reason is told as a damaged record; otherwise the reason itself is shown.
        why = problem.reason.isEmpty() ? QStringLiteral("запись в нём повреждена") : problem.reason;
        break;
    }
    return QStringLiteral("Не удалось прочитать файл Setuptil.log: ") + why;
}

// Starts with an empty snapshot, so snapshot() gives a valid pointer even before load(). The clock
// is kept by reference and lost as a plain pointer, so both must outlive this object.
ParentAccess::ParentAccess(DataDirectory directory, const Clock& clock, LostRecords* lost)
    : m_directory(std::move(directory))
    , m_clock(clock)
    , m_lost(lost)
    , m_snapshot(std::make_shared<const ReportSnapshot>())
{
}

// Everything from an earlier load is dropped before the record is read. If the reading fails, no
// old verifier or report stays behind, and m_recordProblem holds the reason open() will give.
void ParentAccess::load()
{
    m_view = View::Locked;
    m_snapshot = std::make_shared<const ReportSnapshot>();
    m_passwordField.reset();
    m_recordProblem.clear();
    ProgressReadWithReason read = readProgressWithReason(m_directory);
    if (auto* record = std::get_if<ProgressRecord>(&read)) {
        m_passwordField = std::move(record->passwordField);
        return;
    }
    const ProgressProblem& problem = std::get<ProgressProblem>(read);
    logRecordProblem(m_directory, problem);
    m_recordProblem = recordProblemText(problem);
}

AccessOutcome ParentAccess::open(QStringView typed)
{
    if (m_view != View::Locked)
        return {};
    // Without a verifier there is nothing to compare with, so every typed text is refused with the
    // reason kept by load().
    if (!m_passwordField)
        return {AccessResult::RecordUnreadable, m_recordProblem};
    switch (checkPassword(*m_passwordField, typed)) {
    case PasswordCheck::NoMemory:
        return {AccessResult::NoMemory};
    case PasswordCheck::Wrong:
        return {AccessResult::WrongPassword};
    case PasswordCheck::Matches:
        break;
    }
    // Read only now: a wrong password does not wait for a large report, and
    // before the password nothing of it is in the window.
    m_snapshot = readSnapshot(m_directory, m_lost ? m_lost->loss() : std::nullopt);
    // Set after the snapshot, so the report view begins with the report just read.
    m_view = View::Report;
    return {AccessResult::Opened};
}

void ParentAccess::beginPasswordChange()
{
    if (m_view == View::Report)
        m_view = View::PasswordChange;
}

AccessOutcome ParentAccess::storeNewPassword(QStringView typed)
{
    if (m_view != View::PasswordChange)
        return {};
    std::variant<PasswordField, AccessOutcome> field = newPasswordField(typed);
    // A refused password leaves the password-change view in place, so another one can be typed.
    if (auto* refused = std::get_if<AccessOutcome>(&field))
        return *refused;
    // The record is read again just before it is written, so a completion the
    // main window stored meanwhile is kept.
    if (const WriteResult written = storePasswordField(m_directory, std::get<PasswordField>(field));
        !written) {
        // Looks for the cause of the failed write. If the record is now damaged or unreadable,
        // that is told; if it reads well or is missing, the write's own error is told instead.
        ProgressReadWithReason read = readProgressWithReason(m_directory);
        const auto* problem = std::get_if<ProgressProblem>(&read);
        return {AccessResult::NotStored, problem && problem->failure != ProgressFailure::Missing
                                             ? recordProblemText(*problem)
                                             : notWrittenText(u"Setuptil.log", written)};
    }
    // Replaced only after the file has taken the new verifier, so a failed write leaves the old
    // one here and the view unchanged.
    m_passwordField = std::get<PasswordField>(std::move(field));
    m_view = View::Report;
    return {AccessResult::Stored};
}

AccessOutcome ParentAccess::clearReport()
{
    if (m_view != View::Report)
        return {};
    const ReportLog report(m_directory, m_clock);
    // Read before the clearing, which is given these lines to carry into the new report.
    const KeptNotices kept = report.keptNotices();
    // Only Unreadable stops here, before anything is written; with any other status the clearing
    // goes on with the lines it got.
    if (kept.status == ReportItems::Status::Unreadable)
        return {AccessResult::NotCleared,
                QStringLiteral("Не удалось прочитать файл Setuplit.log: ") + kept.reason};
    const WriteResult written = report.clearReport(kept.lines);
    if (!written)
        return {AccessResult::NotCleared, notWrittenText(u"Setuplit.log", written)};
    // The report takes records again; those lost went with the old one.
    if (m_lost)
        m_lost->note(written);
    // The box shows nothing although the file holds the clearing's record,
    // as the next opening shows.
    m_snapshot = std::make_shared<const ReportSnapshot>();
    // The view stays Report, so the password change and another clearing remain possible.
    return {AccessResult::Cleared};
}

} // namespace cifernok
