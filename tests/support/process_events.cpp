// SPDX-License-Identifier: GPL-3.0-or-later

#include "process_events.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace cifernok {

// done() is asked before each round, so a condition that already holds handles no events. Running
// out of time is not reported: the caller checks its condition again.
void processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace cifernok
