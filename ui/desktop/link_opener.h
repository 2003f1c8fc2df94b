// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace cifernok {

class MessageService;

// Opens an address in the user's browser or mail program.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const QUrl& address) = 0;
};

class DesktopLinkOpener final : public LinkOpener
{
public:
    bool open(const QUrl& address) override;
};

using LinkOpenerFactory = std::function<std::unique_ptr<LinkOpener>()>;

LinkOpenerFactory desktopLinkOpeners();

// A window's own way to its links: the opener is made at the first click and
// kept for the window's life. An address that cannot be opened is reported in
// a message; the window goes on.
class WindowLinks
{
public:
    WindowLinks(LinkOpenerFactory factory, MessageService& messages, QWidget* window);

    void open(const QUrl& address);
    void openMail(const QString& email);
    void openSite(const QString& site);

private:
    LinkOpenerFactory m_factory;
    MessageService& m_messages;
    QWidget* m_window;
    std::unique_ptr<LinkOpener> m_opener;
};

} // namespace cifernok
