// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_requests.h"

#include "ui/windows/form1.h"

#include <QApplication>
#include <QThread>

namespace cifernok {

ProgramEnd::ProgramEnd(std::function<Form1*()> mainWindow)
    : m_mainWindow(std::move(mainWindow))
{
}

void ProgramEnd::request()
{
    m_pending = true;
    // Level 1 is the main loop alone and 0 is before it runs, so the window can close now. Deeper
    // levels leave the request pending for finish() after exec() returns.
    if (QThread::currentThread()->loopLevel() <= 1)
        finish();
    QCoreApplication::exit(0);
}

void ProgramEnd::finish()
{
    if (!m_pending)
        return;
    // Cleared before closing, so a second call does nothing.
    m_pending = false;
    Form1* window = m_mainWindow();
    if (window && window->isVisible())
        window->close();
}

void bringToFront(QWidget* mainWindow)
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window && mainWindow && mainWindow->isVisible())
        window = mainWindow;
    if (!window) {
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->isVisible() && candidate->isWindow()) {
                window = candidate;
                break;
            }
    }
    if (!window)
        return;
    // Only the minimised bit is removed, so a maximised window comes back maximised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace cifernok
