// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace cifernok {

// The toolkit talks to the desktop's session manager (XSMP over libICE)
// itself, but leaves libICE's handler of a broken connection as it is, and
// that handler calls exit(1): a manager that is killed or crashes would end
// the program on the spot, without its exit record and with its lock left
// behind. From this call on a broken connection only ends the session
// management: the program goes on and ends as it would without a manager.
// Call it before the application object is built.
void outliveTheSessionManager();

// The toolkit connects to the session manager while the application object
// is built, and libICE waits for the manager's answer without a time limit,
// so a manager that accepts the connection and never answers would hold the
// start up for good. While this object lives, the manager has `limit` to
// answer; then the connection is shut down, the toolkit's wait ends as if
// the manager had gone, and the program starts without session management.
// Create it just before the application object and let it go right after.
class SessionManagerDeadline
{
public:
    // `addresses` as in SESSION_MANAGER; empty when there is no manager.
    SessionManagerDeadline(std::string addresses, std::chrono::milliseconds limit);
    ~SessionManagerDeadline();
    SessionManagerDeadline(const SessionManagerDeadline&) = delete;
    SessionManagerDeadline& operator=(const SessionManagerDeadline&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    bool m_done = false;
    std::thread m_watch;
};

// Shuts down, for reading and writing, every socket of this process whose
// peer is one of `addresses`, network ids as SESSION_MANAGER lists them:
// "local/HOST:PATH" and "unix/HOST:PATH" (a PATH beginning with '@' names
// an abstract socket), "tcp/HOST:PORT", "inet/HOST:PORT" and
// "inet6/HOST:PORT" (a TCP peer is known by its port alone). Returns how
// many it shut down.
[[nodiscard]] int shutDownConnectionsTo(std::string_view addresses);

} // namespace cifernok
