// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/file_bytes.h"
#include "ui/desktop/event_bell.h"

#include "support/case_names.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace std::chrono_literals;

// Long enough for a loaded machine, never reached when the bell works.
constexpr auto kPatience = 10s;

// A sound system the test plays: counts the sounds asked for, can hold them
// up, and says how each went.
class ScriptedSounds
{
public:
    enum class Outcome
    {
        Plays,
        CannotStart,
        FailsLater,
    };

    explicit ScriptedSounds(Outcome outcome)
        : m_outcome(outcome)
    {
    }

    EventBell::Player player()
    {
        return [this](const std::function<void()>& failedLater) {
            std::unique_lock lock(m_mutex);
            ++m_started;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_holding; });
            if (m_outcome == Outcome::FailsLater)
                failedLater();
            return m_outcome != Outcome::CannotStart;
        };
    }

    void hold()
    {
        const std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }
    // Waits for the bell's thread, which the test cannot drive.
    bool waitForStarts(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] { return m_started >= count; });
    }
    int started()
    {
        const std::lock_guard lock(m_mutex);
        return m_started;
    }

private:
    Outcome m_outcome;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_started = 0;
    bool m_holding = false;
};

// Counts the X bells and where they rang.
struct XBell
{
    int rings = 0;
    bool onTheMainThread = true;
    QEventLoop loop;

    std::function<void()> fallback()
    {
        return [this] {
            ++rings;
            onTheMainThread = onTheMainThread && QThread::currentThread() == loop.thread();
            loop.quit();
        };
    }
    // Until the first X bell rings, or for kPatience at most.
    void waitForRing()
    {
        if (rings > 0)
            return;
        QTimer::singleShot(kPatience, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

TEST(EventBell, RingingNeverWaitsForTheSoundSystem)
{
    ScriptedSounds sounds(ScriptedSounds::Outcome::Plays);
    XBell xbell;
    sounds.hold();
    {
        EventBell bell(sounds.player(), xbell.fallback());
        bell.ring();
        ASSERT_TRUE(sounds.waitForStarts(1));
        // The first sound is stuck; the drill rings on regardless.
        for (int i = 0; i < 4; ++i)
            bell.ring();
        sounds.release();
        ASSERT_TRUE(sounds.waitForStarts(2));
    }
    EXPECT_EQ(sounds.started(), 2) << "the rings that came while one was stuck make one";
    EXPECT_EQ(xbell.rings, 0);
}

struct FailureCase
{
    const char* name;
    ScriptedSounds::Outcome outcome;
};

class FailedSounds : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(FailedSounds, RingTheXBellOnTheMainThread)
{
    ScriptedSounds sounds(GetParam().outcome);
    XBell xbell;
    EventBell bell(sounds.player(), xbell.fallback());
    bell.ring();
    xbell.waitForRing();
    EXPECT_EQ(xbell.rings, 1);
    EXPECT_TRUE(xbell.onTheMainThread);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailedSounds,
    ::testing::Values(FailureCase{"CannotStart", ScriptedSounds::Outcome::CannotStart},
                      FailureCase{"FailsLater", ScriptedSounds::Outcome::FailsLater}),
    test::byName);

TEST(EventBell, APlayedSoundRingsNoXBell)
{
    ScriptedSounds sounds(ScriptedSounds::Outcome::Plays);
    XBell xbell;
    EventBell bell(sounds.player(), xbell.fallback());
    bell.ring();
    ASSERT_TRUE(sounds.waitForStarts(1));
    bell.ring();
    // By the second start the first sound's outcome has been told.
    ASSERT_TRUE(sounds.waitForStarts(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(xbell.rings, 0);
}

// libcanberra itself, with its driver chosen by the environment it reads
// when it opens.
class DesktopBell : public ::testing::Test
{
protected:
    void TearDown() override
    {
        qunsetenv("CANBERRA_DRIVER");
        qunsetenv("ALSA_CONFIG_PATH");
    }

    int failures = 0;
    std::function<void()> failedLater = [this] { ++failures; };
};

TEST_F(DesktopBell, CannotStartWithoutASoundDriver)
{
    qputenv("CANBERRA_DRIVER", "none-such");
    EXPECT_FALSE(canberraBell()(failedLater));
}

TEST_F(DesktopBell, StartsTheSoundThemesBellOnADevice)
{
    // A sound device that takes every sample and plays none.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("asound.conf"));
    writeFileBytes(config, "pcm.!default { type null }\n");
    qputenv("CANBERRA_DRIVER", "alsa");
    qputenv("ALSA_CONFIG_PATH", config.toLocal8Bit());
    {
        EventBell::Player bell = canberraBell();
        EXPECT_TRUE(bell(failedLater)) << "the theme has no bell, or the device refused it";
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace cifernok
