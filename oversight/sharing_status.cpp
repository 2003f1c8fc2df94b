// SPDX-License-Identifier: GPL-3.0-or-later

#include "sharing_status.h"

#include "platform/program_settings.h"

#include <QLoggingCategory>

namespace cifernok {

// Asks Syncthing whether the sharing folder is shared, or to add it, and passes the answer to the
// caller's callback. Answers may come after a newer question or after this object is gone, so the
// callbacks hold a weak pointer to the shared question counter and check it before going on.
Q_LOGGING_CATEGORY(syncthingLog, "cifernok.syncthing")

namespace {

// The config.xml case is reached only after the three known answers are ruled out; there the
// installed program tells NotRunning from NotInstalled.
SharingStatus statusOf(const SharingState& answer, const SyncthingService& syncthing)
{
    if (const auto* shared = std::get_if<FolderShared>(&answer))
        return {SharingResult::Shared, shared->devices};
    if (std::holds_alternative<FolderNotShared>(answer))
        return {SharingResult::NotShared};
    if (const auto* notRunning = std::get_if<SyncthingNotRunning>(&answer))
        return {SharingResult::NotRunning, 0, notRunning->reason};
    // Syncthing writes its config.xml at its first start: a program that is
    // there without one was installed and never started.
    if (syncthing.installed())
        return {SharingResult::NotRunning, 0,
                QStringLiteral("Syncthing is installed and has no config.xml: it never ran")};
    return {SharingResult::NotInstalled};
}

} // namespace

SharingCheck::SharingCheck(const ProgramSettings& settings, SyncthingService& syncthing)
    : m_settings(settings)
    , m_syncthing(syncthing)
{
}

SharingCheck::~SharingCheck() = default;

void SharingCheck::ask(std::function<void(SharingStatus)> done)
{
    // Each question takes the next number. If question 2 is asked while 1 is waiting, the counter
    // is 2 and the answer to 1 is dropped. A question without a folder counts too.
    const quint64 question = ++*m_newest;
    const std::optional<QString> folder = m_settings.sharingFolder();
    if (!folder) {
        // With no folder set, done runs at once, before ask() returns.
        done(SharingStatus{});
        return;
    }
    m_syncthing.askSharing(*folder, [this, question, newest = std::weak_ptr<quint64>(m_newest),
                                     done = std::move(done)](const SharingState& answer) {
        const std::shared_ptr<quint64> alive = newest.lock();
        // Must come before any member is used: the captured this is valid only while the counter
        // lives.
        if (!alive || *alive != question)
            return;
        const SharingStatus status = statusOf(answer, m_syncthing);
        if (status.result == SharingResult::NotRunning)
            qCInfo(syncthingLog).noquote() << "Syncthing cannot be asked:" << status.reason;
        done(status);
    });
}

void SharingCheck::addFolder(std::function<void(FolderAddition)> done)
{
    const std::optional<QString> folder = m_settings.sharingFolder();
    if (!folder) {
        done(FolderNotAdded{QStringLiteral("no sharing folder is set")});
        return;
    }
    // Carries no question number, so a later ask() does not silence the result of an addition;
    // only the end of this object does.
    m_syncthing.addFolder(*folder, [alive = std::weak_ptr<quint64>(m_newest),
                                    done = std::move(done)](const FolderAddition& addition) {
        if (alive.expired())
            return;
        if (const auto* failed = std::get_if<FolderNotAdded>(&addition))
            qCWarning(syncthingLog).noquote()
                << "Syncthing did not add the folder:" << failed->reason;
        done(addition);
    });
}

} // namespace cifernok
