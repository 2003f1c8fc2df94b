// SPDX-License-Identifier: GPL-3.0-or-later

#include "termination_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cifernok {
namespace {

// Carries signals out of an asynchronous handler into the event loop through a non-blocking pipe.
// writeSignalNumber puts the signal's number into the write end, the notifier wakes on the read
// end, and drain hands each byte to received. The constructor publishes the write end here before
// it installs the handlers, since a handler has no object to ask for it.
volatile std::sig_atomic_t g_writeEnd = -1;

extern "C" void writeSignalNumber(int signal)
{
    // The handler may run between a failed call and the interrupted code's look at errno, and
    // write can change errno.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe drops the byte: the signals already in it end the program
    // all the same.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &number, 1);
    errno = savedErrno;
}

struct sigaction ignoring()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return ignore;
}

} // namespace

TerminationSignals::TerminationSignals()
{
    if (::pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_writeEnd = m_pipe[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { drain(); });

    struct sigaction action = {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls of the toolkit go on as if nothing happened.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &m_previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (m_pipe[0] < 0)
        return;
    // Handlers go back before the pipe closes; one running later would write to a closed
    // descriptor or to whatever file had reused its number.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    g_writeEnd = -1;
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::ignoreFromNowOn()
{
    const struct sigaction ignore = ignoring();
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &ignore, nullptr);
        // The destructor restores from m_previous, so this keeps the signals ignored after it.
        m_previous[i] = ignore;
    }
}

void TerminationSignals::drain()
{
    unsigned char numbers[64];
    ssize_t count = 0;
    // The read end is non-blocking: once the pipe is empty, read gives -1 and the loop ends
    // instead of stalling the event loop.
    while ((count = ::read(m_pipe[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            if (received)
                received(numbers[i]);
    }
}

void letWritesFailPastTheFileSizeLimit()
{
    const struct sigaction ignore = ignoring();
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace cifernok
