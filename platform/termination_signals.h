// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace cifernok {

// Brings SIGTERM, SIGINT and SIGHUP into the event loop, so that a kill or a
// closed terminal ends the program through its normal unload instead of in
// the middle of whatever it was doing. The handler only writes the signal's
// number into a pipe; everything else happens on the loop's thread when the
// pipe's notifier fires. One object at a time; the previous handlers come
// back when it goes, unless the program said it is on its way out.
class TerminationSignals
{
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    static constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

    // Called on the event loop once for every signal that arrived.
    std::function<void(int signal)> received;

    // The program is on its way out: from now on, and after this object
    // goes, the signals are ignored, so that a kill still arriving cannot cut
    // its last steps (the exit record, the lock's release) short.
    void ignoreFromNowOn();

private:
    void drain();

    std::array<int, 2> m_pipe{-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::array<struct sigaction, kSignals.size()> m_previous{};
};

// A write past the file-size limit (ulimit -f) would kill the program with
// SIGXFSZ before the writer learned of it; with the signal ignored the write
// fails with EFBIG, and the writer's own failure path takes over.
void letWritesFailPastTheFileSizeLimit();

} // namespace cifernok
