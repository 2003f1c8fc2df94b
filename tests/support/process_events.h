// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>

namespace cifernok {

// Lets the event loop deliver what the system already holds for it (a byte
// in a pipe, a connection on a socket) until done() holds, five seconds at
// most unless told. Not a sleep: it returns as soon as the event has been
// handled.
void processEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds bound = std::chrono::seconds(5));

} // namespace cifernok
