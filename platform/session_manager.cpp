// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_manager.h"

#include <QLoggingCategory>

#include <X11/ICE/ICElib.h>
#include <arpa/inet.h>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace cifernok {
namespace {

Q_LOGGING_CATEGORY(lcSession, "cifernok.session")

// The toolkit pays no heed to what IceProcessMessages returns and goes on
// watching the connection's descriptor; a socket whose peer has gone reads
// as ready for good, each wake-up meets the same error at once, and the
// processor would spin. An eventfd never written to is never ready: put in
// the socket's place, it lets the loop sleep, and the toolkit's closing of
// the connection at the end closes it. libICE marks the connection broken
// before it calls this, so nothing is read from or written to it again.
// Without a free descriptor the socket stays: the program spins, but lives.
extern "C" void leaveTheConnectionDead(IceConn connection)
{
    const int socket = IceConnectionNumber(connection);
    const int quiet = ::eventfd(0, EFD_CLOEXEC);
    if (quiet < 0)
        return;
    ::dup3(quiet, socket, O_CLOEXEC);
    ::close(quiet);
    qCWarning(lcSession, "the session manager has gone; the program goes on without it");
}

struct Address
{
    bool local = false;
    std::string path; // local: without the abstract socket's '@'
    int port = -1;    // TCP
};

std::vector<Address> addressesIn(std::string_view list)
{
    std::vector<Address> addresses;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view id = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);

        const std::size_t slash = id.find('/');
        if (slash == std::string_view::npos)
            continue;
        const std::string_view transport = id.substr(0, slash);
        const std::string_view rest = id.substr(slash + 1);
        if (transport == "local" || transport == "unix") {
            // A host name has no colon; a path may.
            const std::size_t colon = rest.find(':');
            if (colon == std::string_view::npos)
                continue;
            std::string_view path = rest.substr(colon + 1);
            if (path.starts_with('@'))
                path.remove_prefix(1);
            addresses.push_back({true, std::string(path), -1});
        } else if (transport == "tcp" || transport == "inet" || transport == "inet6") {
            // An IPv6 host has colons of its own; the port follows the last.
            const std::size_t colon = rest.rfind(':');
            if (colon == std::string_view::npos)
                continue;
            const std::string_view digits = rest.substr(colon + 1);
            int port = -1;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), port);
            if (error == std::errc() && end == digits.data() + digits.size())
                addresses.push_back({false, {}, port});
        }
    }
    return addresses;
}

bool peerIsOneOf(int fd, const std::vector<Address>& addresses)
{
    sockaddr_storage peer = {};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return false;
    if (peer.ss_family == AF_UNIX) {
        const auto& unixPeer = reinterpret_cast<const sockaddr_un&>(peer);
        const std::size_t start = offsetof(sockaddr_un, sun_path);
        // An unnamed peer (a socket pair) has no path at all.
        std::string_view path(unixPeer.sun_path, length > start ? length - start : 0);
        // An abstract name begins with a NUL and takes the whole length; a
        // path ends at its NUL.
        if (!path.empty() && path.front() == '\0')
            path.remove_prefix(1);
        else
            path = path.substr(0, path.find('\0'));
        for (const Address& address : addresses)
            if (address.local && address.path == path)
                return true;
        return false;
    }
    int port = -1;
    if (peer.ss_family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    else if (peer.ss_family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    for (const Address& address : addresses)
        if (!address.local && address.port == port)
            return true;
    return false;
}

} // namespace

void outliveTheSessionManager()
{
    IceSetIOErrorHandler(leaveTheConnectionDead);
}

int shutDownConnectionsTo(std::string_view list)
{
    const std::vector<Address> addresses = addressesIn(list);
    if (addresses.empty())
        return 0;
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (descriptors == nullptr)
        return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(descriptors)) {
        int fd = -1;
        const char* const name = entry->d_name;
        const auto [end, error] = std::from_chars(name, name + std::strlen(name), fd);
        if (error != std::errc() || *end != '\0' || fd == ::dirfd(descriptors))
            continue;
        if (peerIsOneOf(fd, addresses) && ::shutdown(fd, SHUT_RDWR) == 0)
            ++count;
    }
    ::closedir(descriptors);
    return count;
}

SessionManagerDeadline::SessionManagerDeadline(std::string addresses,
                                               std::chrono::milliseconds limit)
{
    if (addresses.empty())
        return;
    m_watch = std::thread([this, addresses = std::move(addresses), limit] {
        std::unique_lock lock(m_mutex);
        if (m_doneChanged.wait_for(lock, limit, [this] { return m_done; }))
            return;
        if (shutDownConnectionsTo(addresses) > 0)
            qCWarning(lcSession,
                      "the session manager gave no answer in %lld ms; the program "
                      "starts without it",
                      static_cast<long long>(limit.count()));
    });
}

SessionManagerDeadline::~SessionManagerDeadline()
{
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_doneChanged.notify_all();
    if (m_watch.joinable())
        m_watch.join();
}

} // namespace cifernok
