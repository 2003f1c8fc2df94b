// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_share.h"

#include "platform/interval_timer.h"
#include "records/report_copy.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {

namespace {

// The copy says when it was made with the offset, so a teacher in another
// time zone reads the right moment.
QDateTime nowWithOffset(const Clock& clock)
{
    const QDateTime local(clock.today(), clock.timeOfDay());
    return local.toOffsetFromUtc(local.offsetFromUtc());
}

} // namespace

QString shareFailureText(const ShareState& state)
{
    if (state.failure.isEmpty())
        return {};
    const QString last = state.lastCopy.isValid()
                             ? state.lastCopy.toString(u"dd.MM.yyyy hh:mm:ss"_s)
                             : u"ещё не сохранялась"_s;
    return u"Копия отчёта не сохранена: %1. Последняя копия: %2"_s.arg(state.failure, last);
}

ReportShare::ReportShare(DataDirectory data, TimeSource& time, ProgramSettings settings,
                         CopyIdentity identity, SyncthingService& syncthing)
    : m_data(std::move(data))
    , m_time(time)
    , m_settings(std::move(settings))
    , m_identity(std::move(identity))
    , m_syncthing(syncthing)
    , m_timer(time.createTimer())
{
    m_timer->setInterval(kLookInterval);
    m_timer->setHandler([this] { look(); });
}

ReportShare::~ReportShare() = default;

void ReportShare::start()
{
    copyNow();
    m_timer->setEnabled(true);
}

void ReportShare::settingsChanged()
{
    copyNow();
}

void ReportShare::finish()
{
    m_timer->setEnabled(false);
    copyNow();
}

void ReportShare::look()
{
    if (stampOfReport() != m_tried)
        copyNow();
}

void ReportShare::copyNow()
{
    // Stamped before the read: a record added during the copy is copied at
    // the next look, never missed. Without a folder the stamp still moves,
    // so an unchanged report costs one stat a look and no read of the
    // settings.
    m_tried = stampOfReport();
    const std::optional<QString> folder = m_settings.sharingFolder();
    if (!folder) {
        const bool wasSet = !m_state.subfolder.isEmpty() || !m_state.failure.isEmpty();
        m_state = {};
        m_cleared.clear();
        if (wasSet && changed)
            changed();
        return;
    }
    const std::optional<QString> id = m_settings.madeChildId();
    if (!id) {
        m_state.failure = u"файл настроек %1 не записан"_s.arg(m_settings.path());
        if (changed)
            changed();
        return;
    }
    const CopyPlace place{*folder, m_settings.childName().value_or(accountChildName()),
                          m_identity.hostName, *id};
    const QDateTime now = nowWithOffset(m_time);
    const CopyOutcome outcome =
        copyReport(m_data.reportPath(), place,
                   ChildInfo{place.childName, place.hostName, m_identity.version, now, *id});
    m_state.subfolder = outcome.subfolder.isEmpty() ? place.subfolder() : outcome.subfolder;
    m_state.nameTaken = outcome.nameTaken;
    m_state.failure = outcome.problem.value_or(QString());
    if (!outcome.problem) {
        m_state.lastCopy = now;
        if (outcome.subfolder != m_cleared) {
            static_cast<void>(removeOldCopies(place, outcome.subfolder));
            m_cleared = outcome.subfolder;
        }
    }
    if (changed)
        changed();
}

ReportShare::Stamp ReportShare::stampOfReport() const
{
    const auto status = fileStatus(m_data.reportPath(), Links::Followed);
    if (const auto* found = std::get_if<FileStatus>(&status))
        return *found;
    return std::nullopt;
}

} // namespace cifernok
