// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/termination_signals.h"
#include "support/process_events.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace cifernok;

class TerminationSignalsTest : public ::testing::TestWithParam<int>
{
};

// Shows the two steps of a delivery: the handler runs inside raise(), while the received callback
// is called only once the event loop turns.
TEST_P(TerminationSignalsTest, ArrivesOnTheEventLoopNotInTheHandler)
{
    TerminationSignals bridge;
    std::vector<int> received;
    bridge.received = [&](int signal) { received.push_back(signal); };

    // In the calling thread raise() returns only after the handler has run, so a callback made
    // from the handler would already show in the next check.
    ASSERT_EQ(::raise(GetParam()), 0);
    EXPECT_TRUE(received.empty()) << "the handler itself must do nothing but write";

    processEventsUntil([&] { return !received.empty(); });
    EXPECT_EQ(received, std::vector<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(TerminationSignals, EverySignalIsDeliveredInOrder)
{
    TerminationSignals bridge;
    std::vector<int> received;
    bridge.received = [&](int signal) { received.push_back(signal); };

    ::raise(SIGHUP);
    ::raise(SIGTERM);
    ::raise(SIGINT);
    processEventsUntil([&] { return received.size() == 3; });
    // The extra parentheses keep the macro from taking the commas in the braces as separators
    // between its arguments.
    EXPECT_EQ(received, (std::vector<int>{SIGHUP, SIGTERM, SIGINT}));
}

TEST(TerminationSignals, PreviousHandlersComeBack)
{
    // With a null second argument sigaction changes nothing and only reports the current
    // disposition.
    struct sigaction before = {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        TerminationSignals bridge;
        struct sigaction during = {};
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after = {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(TerminationSignals, OnTheWayOutLateSignalsAreIgnoredAlsoOnceTheBridgeIsGone)
{
    // Ignoring outlasts the bridge, so the test itself must save the dispositions and restore them
    // at the end; otherwise later tests in this process would run with these signals ignored.
    std::array<struct sigaction, TerminationSignals::kSignals.size()> before{};
    for (std::size_t i = 0; i < before.size(); ++i)
        ::sigaction(TerminationSignals::kSignals[i], nullptr, &before[i]);
    {
        TerminationSignals bridge;
        std::vector<int> received;
        bridge.received = [&](int signal) { received.push_back(signal); };
        bridge.ignoreFromNowOn();
        // With the default disposition any of these would end the test program here.
        for (const int signal : TerminationSignals::kSignals)
            ::raise(signal);
        QCoreApplication::processEvents();
        EXPECT_TRUE(received.empty()) << "an ignored signal still reached the loop";
    }
    for (const int signal : TerminationSignals::kSignals) {
        struct sigaction after = {};
        ::sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_IGN) << "signal " << signal << " can end the program again";
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        ::sigaction(TerminationSignals::kSignals[i], &before[i], nullptr);
}

namespace {

// Writes a kilobyte more than the file-size limit allows, in a child process
// so that neither the limit nor the signal's disposition stays with the
// tests; the child ends with status 0 when the write past the limit failed
// with EFBIG.
void writePastTheFileSizeLimit(const QByteArray& path, bool ignoreTheSignal)
{
    if (ignoreTheSignal)
        letWritesFailPastTheFileSizeLimit();
    // Soft and hard limit are both 1024 bytes, so the first block fills the file exactly and the
    // second starts at the limit.
    const struct rlimit limit = {1024, 1024};
    // _Exit skips destructors and exit handlers, which belong to the parent's tests. Each failure
    // has its own status: 2 for the limit, 3 for the first block, 4 for an unexpected result of
    // the second.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        std::_Exit(2);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::array<char, 1024> block{};
    if (fd < 0 || ::write(fd, block.data(), block.size()) != 1024)
        std::_Exit(3);
    const ssize_t past = ::write(fd, block.data(), block.size());
    std::_Exit(past < 0 && errno == EFBIG ? 0 : 4);
}

} // namespace

TEST(FileSizeLimit, AWritePastItFailsInsteadOfKillingTheProgram)
{
    // In this style the child starts the test program anew instead of going on from a bare fork,
    // which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray path = temp.filePath(QStringLiteral("report")).toLocal8Bit();

    EXPECT_EXIT(writePastTheFileSizeLimit(path, true), ::testing::ExitedWithCode(0), "");
    // Without it the same write is the end of the program.
    EXPECT_EXIT(writePastTheFileSizeLimit(path, false), ::testing::KilledBySignal(SIGXFSZ), "");
}
