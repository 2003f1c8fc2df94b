// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/syncthing.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace cifernok {

// The user's Syncthing as a test plays it. Like the real one it answers
// later, never within the question: here when the test calls answer(), with
// what the test has set by then.
class FakeSyncthing final : public SyncthingService
{
public:
    bool installed() const override { return programInstalled; }
    void askSharing(const QString& folder, std::function<void(SharingState)> done) override
    {
        asked.append(folder);
        m_pending.push_back([this, done = std::move(done)] { done(sharing); });
    }
    void addFolder(const QString& folder, std::function<void(FolderAddition)> done) override
    {
        added.append(folder);
        m_pending.push_back([this, done = std::move(done)] { done(addition); });
    }

    // Answers every question asked so far, the oldest first.
    void answer()
    {
        for (const std::function<void()>& pending : std::exchange(m_pending, {}))
            pending();
    }
    std::size_t unanswered() const { return m_pending.size(); }

    bool programInstalled = false;
    SharingState sharing = SyncthingNotSetUp{};
    FolderAddition addition = FolderAdded{QStringLiteral("cifernok-fake")};
    QStringList asked; // the folders asked about, in order
    QStringList added; // the folders asked to be added

private:
    std::vector<std::function<void()>> m_pending;
};

} // namespace cifernok
