// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/desktop/message_box.h"

#include <QStringList>
#include <functional>

namespace cifernok {

// Messages answered in place of a person: records every text told or asked
// and answers each question with `answer`. An action given to whileNextOpen
// runs while the next message is open, as the events a real message's own
// event loop would handle; that loop's deferred deletions follow it, except
// the deletion of the message's own window, which is held back and noted.
class MessageLog final : public MessageService
{
public:
    using MessageService::tell;
    void tell(QWidget* window, const QString& text, const QString& reason) override;
    bool ask(QWidget* window, const QString& question) override;
    void closeAllOf(QWidget* window) override;

    QStringList told;
    // The reason told under each text, empty where there was none.
    QStringList reasons;
    QStringList asked;
    bool answer = false;

    std::function<void()> whileNextOpen;
    // The texts of the open messages the program closed itself.
    QStringList closedByProgram;
    // Texts whose window was to be deleted while they were open.
    QStringList windowDeletedUnder;

private:
    // Whether the program closed the message while it was open.
    bool show(QWidget* window, const QString& text);

    struct Open
    {
        QWidget* window;
        QString text;
        bool closed = false;
    };
    std::vector<Open*> m_open;
};

} // namespace cifernok
