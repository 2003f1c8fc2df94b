// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace cifernok {

// The drill's beep as the desktop plays it: the sound theme's "bell" event
// through libcanberra, which honours the user's sound settings, and the X
// bell when no sound can be played (no sound server, no device, no theme).
//
// ring() never waits: the sound is started on a thread of the bell's own, so
// a sound system that is slow to answer cannot hold up the blinking. At most
// one ring waits while a sound is being started; a bell that could not be
// rung in time is not worth ringing later. The fallback always runs on the
// thread that made the bell.
class EventBell
{
public:
    // Starts one sound and returns whether it started. A failure it learns
    // of only later it reports through failedLater, from any thread.
    using Player = std::function<bool(const std::function<void()>& failedLater)>;

    // libcanberra's bell, falling back to QApplication::beep().
    EventBell();
    EventBell(Player play, std::function<void()> fallback);
    ~EventBell();
    EventBell(const EventBell&) = delete;
    EventBell& operator=(const EventBell&) = delete;

    void ring();

private:
    class Home;

    void run();

    // Where the fallback runs; shared with the sounds still playing, which
    // may fail after the bell is gone.
    std::shared_ptr<Home> m_home;
    Player m_play;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_pending = false;
    bool m_stopping = false;
    std::thread m_thread;
};

// libcanberra's "bell" event of the freedesktop sound theme, in a context of
// its own.
EventBell::Player canberraBell();

} // namespace cifernok
