// SPDX-License-Identifier: GPL-3.0-or-later

#include "link_opener.h"

#include "message_box.h"

#include <QDesktopServices>

namespace cifernok {

bool DesktopLinkOpener::open(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}

LinkOpenerFactory desktopLinkOpeners()
{
    return [] { return std::make_unique<DesktopLinkOpener>(); };
}

WindowLinks::WindowLinks(LinkOpenerFactory factory, MessageService& messages, QWidget* window)
    : m_factory(std::move(factory))
    , m_messages(messages)
    , m_window(window)
{
}

void WindowLinks::open(const QUrl& address)
{
    // A factory that returned null is asked again at the next click; an empty one is skipped, and
    // the click ends in the message below.
    if (!m_opener && m_factory)
        m_opener = m_factory();
    if (!m_opener || !m_opener->open(address)) {
        m_messages.tell(m_window,
                        QStringLiteral("Не удалось открыть адрес ") + address.toDisplayString());
    }
}

void WindowLinks::openMail(const QString& email)
{
    // Going through open() gives mail links the same failure message as sites.
    open(QUrl(QStringLiteral("mailto:") + email));
}

void WindowLinks::openSite(const QString& site)
{
    // Keeps just the host: a scheme, port or path in the given site is dropped, and http is put in
    // front.
    open(QUrl(QStringLiteral("http://") + QUrl::fromUserInput(site).host()));
}

} // namespace cifernok
