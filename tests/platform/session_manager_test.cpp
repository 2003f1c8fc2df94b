// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/session_manager.h"

#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace cifernok;
using namespace std::chrono_literals;

namespace {

// Checks, over real sockets in one process, that connections to a session manager can be found by
// its address and shut down. The fixture opens a fresh listener of each kind for every test, and
// connectTo() adds client connections to them. The tests then pass address lists to
// shutDownConnectionsTo(), or hold a SessionManagerDeadline, and ask ended() which clients were
// cut off. Descriptors own the sockets and close them when they go out of scope, so a test's
// connections must stay in scope until it has looked at them.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// A manager's socket that takes connections and never answers them, on a
// path, under an abstract name, or on a TCP port of the loopback.
struct Listener
{
    Descriptor socket;
    // Starts as zeros, which supply the NUL that ends a path and the one that begins an abstract
    // name.
    sockaddr_storage address = {};
    socklen_t length = 0;
};

// The length tells the two kinds apart. Past the offset of sun_path, a six-byte name takes seven
// bytes either way: as a path, the name and its closing NUL; as an abstract name, a leading NUL
// and the name without an end mark. Counting one more byte there would make it a different name.
// The name must leave room for that extra byte in sun_path. Returns null if binding or listening
// fails.
std::unique_ptr<Listener> listenOnUnix(const std::string& name, bool abstract)
{
    auto listener = std::make_unique<Listener>();
    auto& address = reinterpret_cast<sockaddr_un&>(listener->address);
    address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0;
    name.copy(address.sun_path + start, name.size());
    listener->length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start +
                                              name.size() + (abstract ? 0 : 1));
    listener->socket.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::bind(listener->socket.get(), reinterpret_cast<sockaddr*>(&address), listener->length) !=
            0 ||
        ::listen(listener->socket.get(), 4) != 0)
        return nullptr;
    return listener;
}

// The port stays 0 in the address given to bind(), so the kernel picks a free one. getsockname()
// then writes the chosen port back into the address, where portOf() and connectTo() read it.
std::unique_ptr<Listener> listenOnLoopback()
{
    auto listener = std::make_unique<Listener>();
    auto& address = reinterpret_cast<sockaddr_in&>(listener->address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    listener->length = sizeof address;
    listener->socket.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::bind(listener->socket.get(), reinterpret_cast<sockaddr*>(&address), listener->length) !=
            0 ||
        ::listen(listener->socket.get(), 4) != 0 ||
        ::getsockname(listener->socket.get(), reinterpret_cast<sockaddr*>(&address),
                      &listener->length) != 0)
        return nullptr;
    return listener;
}

int portOf(const Listener& listener)
{
    return ntohs(reinterpret_cast<const sockaddr_in&>(listener.address).sin_port);
}

// Both ends of a connection to a listener, the manager's end taken, so that
// the listener's backlog never fills up.
struct Connection
{
    Descriptor client;
    Descriptor manager;
    int get() const { return client.get(); }
};

std::unique_ptr<Connection> connectTo(const Listener& listener)
{
    auto connection = std::make_unique<Connection>();
    connection->client.reset(::socket(listener.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::connect(connection->get(), reinterpret_cast<const sockaddr*>(&listener.address),
                  listener.length) != 0)
        return nullptr;
    // One thread can do both ends in turn: connect() returns once the kernel has queued the
    // connection, before anyone accepts it.
    connection->manager.reset(::accept4(listener.socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
    return connection;
}

// True once the connection reads as ended: the manager went, or the socket
// was shut down. Waits up to `wait` for it.
bool ended(int fd, std::chrono::milliseconds wait = 0ms)
{
    pollfd ready = {fd, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) != 1)
        return false;
    char byte = 0;
    // Zero bytes means the stream has ended. An open connection with nothing to read has already
    // returned false after the poll; waiting data gives 1 here, loses that byte and counts as not
    // ended.
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

class SessionManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = QFile::encodeName(m_dir.filePath(QStringLiteral("manager"))).toStdString();
        // Abstract names are shared by the whole machine: one of its own.
        m_abstract = m_path + "-abstract";
        m_onPath = listenOnUnix(m_path, false);
        m_onAbstract = listenOnUnix(m_abstract, true);
        m_onPort = listenOnLoopback();
        ASSERT_TRUE(m_onPath && m_onAbstract && m_onPort);
    }

    // Declared first and so destroyed last: the listener on the path is closed before its
    // directory is removed.
    QTemporaryDir m_dir;
    std::string m_path;
    std::string m_abstract;
    std::unique_ptr<Listener> m_onPath;
    std::unique_ptr<Listener> m_onAbstract;
    std::unique_ptr<Listener> m_onPort;
};

} // namespace

TEST_F(SessionManagerTest, EveryFormOfAddressFindsItsConnectionAndNoOther)
{
    const std::string port = std::to_string(portOf(*m_onPort));
    struct Case
    {
        std::string addresses;
        const Listener* named;
    };
    const Case cases[] = {
        {"local/host:" + m_path, m_onPath.get()},
        {"unix/host:" + m_path, m_onPath.get()},
        {"local/host:@" + m_abstract, m_onAbstract.get()},
        {"inet/host:" + port, m_onPort.get()},
        {"tcp/host:" + port, m_onPort.get()},
        {"inet6/[::1]:" + port, m_onPort.get()},
        // The manager's own list names several; the one that took the
        // connection is found among them, past those that are no address.
        {"nonsense,local/host," + m_path + ",tcp/host:port,unix/host:" + m_path, m_onPath.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addresses);
        // A connection that was shut down cannot be used again, so each case opens its own three.
        const auto toPath = connectTo(*m_onPath);
        const auto toAbstract = connectTo(*m_onAbstract);
        const auto toPort = connectTo(*m_onPort);
        ASSERT_TRUE(toPath && toAbstract && toPort);
        int pair[2] = {-1, -1};
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        // A socket pair has no address at either end, so it stands for the process's other
        // sockets, which must be left alone.
        const Descriptor unnamed(pair[0]);
        const Descriptor unnamedPeer(pair[1]);

        // Exactly one, although the accepted end lies in this process too and has the listener's
        // address as its own: only the client's end may count.
        EXPECT_EQ(shutDownConnectionsTo(c.addresses), 1);
        EXPECT_EQ(ended(toPath->get()), c.named == m_onPath.get());
        EXPECT_EQ(ended(toAbstract->get()), c.named == m_onAbstract.get());
        EXPECT_EQ(ended(toPort->get()), c.named == m_onPort.get());
        EXPECT_FALSE(ended(unnamed.get()));
    }
}

TEST_F(SessionManagerTest, NoAddressShutsNothingDown)
{
    const auto toPath = connectTo(*m_onPath);
    ASSERT_TRUE(toPath);
    // Well-formed addresses that nobody here is connected to, and text that lacks the parts of an
    // address, must both give a count of 0.
    for (const std::string addresses : {"", "local/host:/elsewhere", "tcp/host:0", "unix"})
        EXPECT_EQ(shutDownConnectionsTo(addresses), 0) << addresses;
    EXPECT_FALSE(ended(toPath->get()));
}

TEST_F(SessionManagerTest, AnAnswerInTimeKeepsTheConnection)
{
    const auto toPath = connectTo(*m_onPath);
    ASSERT_TRUE(toPath);
    {
        // The inner block ends the deadline long before its 24 hours are up, which stands for the
        // answer arriving. The connection is looked at only after that.
        const SessionManagerDeadline deadline("local/host:" + m_path, 24h);
    }
    EXPECT_FALSE(ended(toPath->get()));
}

TEST_F(SessionManagerTest, PastTheLimitTheConnectionIsShutDown)
{
    const auto toPath = connectTo(*m_onPath);
    ASSERT_TRUE(toPath);
    const SessionManagerDeadline deadline("local/host:" + m_path, 0ms);
    // The deadline is still in scope while this thread sits in poll() and runs no event loop, so
    // the shutdown must come about without this thread's help. The 30 seconds are only an upper
    // bound: poll() returns as soon as the connection ends.
    EXPECT_TRUE(ended(toPath->get(), 30s)) << "the waiting toolkit would hang on";
}
