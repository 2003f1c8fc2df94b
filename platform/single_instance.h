// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data_directory.h"

#include <QLocalServer>
#include <QLockFile>
#include <chrono>
#include <functional>

namespace cifernok {

// What a start learns when it asks whether it may run: the program ends at
// once when another copy answered, and says why when none did.
enum class InstanceClaim
{
    Claimed,                  // this copy runs
    AnotherCopyAnswered,      // it has been asked to come to the front
    AnotherCopyDoesNotAnswer, // it holds the lock but could not be asked
};

// One copy of the program per data directory: two copies would interleave
// their records in one report. A lock file in the data directory decides
// which copy runs (a crashed copy's lock is taken over); a later start only
// knocks on the running copy's local socket, which brings its window to the
// front.
class SingleInstance
{
public:
    // How long a later start knocks: the running copy may have just taken
    // the lock and not yet be listening.
    static constexpr std::chrono::milliseconds kAnswerWait{3000};

    explicit SingleInstance(const DataDirectory& data,
                            std::chrono::milliseconds answerWait = kAnswerWait);
    ~SingleInstance();

    // Claimed when this copy is the one that runs: it holds the lock and
    // listens for later starts (or nothing could decide, and it runs as if
    // alone). Otherwise another live copy holds the lock, and this copy must
    // end without touching any file. The lock file is made the owner's alone
    // through the process's umask, so no other thread may create files
    // during the call.
    [[nodiscard]] InstanceClaim claim();

    // Called on the event loop each time a later start knocks.
    std::function<void()> raiseRequested;

    // Empty when no private directory can hold the socket: this copy then
    // listens nowhere.
    QString serverName() const { return m_serverName; }

private:
    void listen();
    bool knock() const;

    QLockFile m_lock;
    std::chrono::milliseconds m_answerWait;
    QString m_serverName;
    QLocalServer m_server;
};

} // namespace cifernok
