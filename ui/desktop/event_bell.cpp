// SPDX-License-Identifier: GPL-3.0-or-later

#include "event_bell.h"

#include <QApplication>
#include <QObject>
#include <canberra.h>

namespace cifernok {
namespace {

struct ProplistDeleter
{
    void operator()(ca_proplist* list) const { ca_proplist_destroy(list); }
};

// A sound the user turned off, or one cut short on purpose, is no failure:
// the X bell would only undo the user's choice.
bool failed(int error)
{
    return error != CA_SUCCESS && error != CA_ERROR_DISABLED && error != CA_ERROR_CANCELED &&
           error != CA_ERROR_DESTROYED;
}

// Called by libcanberra once for every sound that started, from a thread of
// its own, when the sound ended, was cancelled or could not be played after
// all (a sound server that went away, a device that refused the format).
void soundFinished(ca_context*, uint32_t, int error, void* data)
{
    const std::unique_ptr<std::function<void()>> failedLater(
        static_cast<std::function<void()>*>(data));
    if (failed(error))
        (*failedLater)();
}

} // namespace

class EventBell::Home
{
public:
    explicit Home(std::function<void()> fallback)
        : m_object(new QObject)
        , m_fallback(std::move(fallback))
    {
    }

    // From any thread: queued to the thread that made the bell.
    void fallBack()
    {
        const std::lock_guard lock(m_mutex);
        if (m_object)
            QMetaObject::invokeMethod(m_object, m_fallback, Qt::QueuedConnection);
    }
    // On the thread that made the bell, as it goes: later failures fall
    // back no more, and a fallback still queued is dropped with the object.
    void close()
    {
        const std::lock_guard lock(m_mutex);
        delete m_object;
        m_object = nullptr;
    }

private:
    std::mutex m_mutex;
    QObject* m_object;
    std::function<void()> m_fallback;
};

EventBell::EventBell()
    : EventBell(canberraBell(), [] { QApplication::beep(); })
{
}

EventBell::EventBell(Player play, std::function<void()> fallback)
    : m_home(std::make_shared<Home>(std::move(fallback)))
    , m_play(std::move(play))
    , m_thread([this] { run(); })
{
}

EventBell::~EventBell()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    m_home->close();
}

void EventBell::ring()
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending = true;
    }
    m_wake.notify_one();
}

void EventBell::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        if (m_stopping)
            return;
        m_pending = false;
        lock.unlock();
        if (!m_play([home = m_home] { home->fallBack(); }))
            m_home->fallBack();
        lock.lock();
    }
}

EventBell::Player canberraBell()
{
    // Made at the first ring, on the bell's thread, as opening it may connect
    // to a sound server. It is never destroyed: libcanberra's ALSA driver
    // unloads its code on destruction while a sound's thread may still be
    // running in it, which crashes the program. One context a bell, and a
    // bell a program.
    auto context = std::make_shared<ca_context*>(nullptr);
    return [context](const std::function<void()>& failedLater) {
        if (!*context) {
            if (ca_context_create(context.get()) != CA_SUCCESS) {
                *context = nullptr;
                return false;
            }
            ca_context_change_props(*context, CA_PROP_APPLICATION_NAME, "Цифернок",
                                    CA_PROP_APPLICATION_ID, "cifernok", nullptr);
        }
        ca_proplist* made = nullptr;
        if (ca_proplist_create(&made) != CA_SUCCESS)
            return false;
        const std::unique_ptr<ca_proplist, ProplistDeleter> properties(made);
        ca_proplist_sets(made, CA_PROP_EVENT_ID, "bell");
        ca_proplist_sets(made, CA_PROP_EVENT_DESCRIPTION, "Проверка примеров");
        // Five bells in two seconds: the sound server keeps the sample.
        ca_proplist_sets(made, CA_PROP_CANBERRA_CACHE_CONTROL, "permanent");
        auto* report = new std::function<void()>(failedLater);
        const int error = ca_context_play_full(*context, 0, made, &soundFinished, report);
        if (error != CA_SUCCESS)
            delete report;
        return !failed(error);
    };
}

} // namespace cifernok
