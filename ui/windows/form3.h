// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/start_up.h"
#include "form1.h"
#include "platform/data_directory.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;

namespace cifernok {

class Clock;
class MessageService;

// The start-up window. With a readable progress record it opens the main
// window and is never seen; otherwise, on a first run, it asks the parent for
// the password that will guard the report. What the record says and what a
// first run writes are decided by StartUp.
class Form3 : public QWidget
{
public:
    using MainWindowFactory = std::function<std::unique_ptr<Form1>()>;

    Form3(DataDirectory data, const Clock& clock, MessageService& messages,
          MainWindowFactory makeMainWindow, QWidget* parent = nullptr);
    ~Form3() override;

    // The start-up decision; shows this window only when a password is needed.
    void start();

    Form1* mainWindow() const { return m_mainWindow.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void acceptFirstPassword();
    void openMainWindow();

    StartUp m_startUp;
    MessageService& m_messages;
    MainWindowFactory m_makeMainWindow;
    QLineEdit* m_password = nullptr;
    std::unique_ptr<Form1> m_mainWindow;
};

} // namespace cifernok
