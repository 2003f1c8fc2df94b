// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace cifernok {
namespace {

// Holds back the deletion of a window while its message is open, and says
// whether one came: a real message's event loop would have deleted the
// window under the handler that showed the message.
class DeletionCatcher final : public QObject
{
public:
    bool caught = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete) {
            caught = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void MessageLog::tell(QWidget* window, const QString& text, const QString& reason)
{
    told << text;
    reasons << reason;
    show(window, text);
}

bool MessageLog::ask(QWidget* window, const QString& question)
{
    asked << question;
    const bool closed = show(window, question);
    return answer && !closed;
}

bool MessageLog::show(QWidget* window, const QString& text)
{
    if (!whileNextOpen)
        return false;
    const std::function<void()> action = std::exchange(whileNextOpen, {});
    Open open{window, text};
    m_open.push_back(&open);
    DeletionCatcher catcher;
    if (window)
        window->installEventFilter(&catcher);
    action();
    // The events a message's own loop handles include the deletions posted
    // by the handlers it ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (window)
        window->removeEventFilter(&catcher);
    std::erase(m_open, &open);
    if (catcher.caught) {
        windowDeletedUnder << text;
        window->deleteLater();
    }
    return open.closed;
}

void MessageLog::closeAllOf(QWidget* window)
{
    for (Open* open : m_open) {
        if (!open->closed && ownsWindow(window, open->window)) {
            open->closed = true;
            closedByProgram << open->text;
        }
    }
}

} // namespace cifernok
