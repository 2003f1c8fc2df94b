// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QMessageBox;
class QWidget;

namespace cifernok {

// The program's modal messages, under the program's title. A window is given
// one service and shows every message through it, so tests answer in place
// of a person and the main window's unload can close what is still open.
class MessageService
{
public:
    virtual ~MessageService() = default;

    // One text and an OK button; returns once the message is closed. A reason,
    // when there is one, stands under the text: the text stays as the window
    // always said it, the reason tells what the system said.
    virtual void tell(QWidget* window, const QString& text, const QString& reason) = 0;
    void tell(QWidget* window, const QString& text) { tell(window, text, QString()); }
    // "Да" and "Нет"; true only for "Да". "Нет" is the default, the answer of
    // Escape and of a question the program closes itself.
    virtual bool ask(QWidget* window, const QString& question) = 0;
    // Closes every open message of the window and of the windows it owns.
    // Each message's call returns only after the event being handled now has
    // ended, so nothing on the stack below it is pulled away.
    virtual void closeAllOf(QWidget* window) = 0;
};

// Message boxes on the desktop, in the font of the window that shows them.
class DesktopMessageService final : public MessageService
{
public:
    using MessageService::tell;
    void tell(QWidget* window, const QString& text, const QString& reason) override;
    bool ask(QWidget* window, const QString& question) override;
    void closeAllOf(QWidget* window) override;

private:
    bool run(QMessageBox* box, const QWidget* yes);

    // The boxes whose nested event loops are running, innermost last.
    std::vector<QPointer<QMessageBox>> m_open;
};

// Whether owner is window itself or a window above it in the parent chain.
bool ownsWindow(const QWidget* owner, const QWidget* window);

} // namespace cifernok
