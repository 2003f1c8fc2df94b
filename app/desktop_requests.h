// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

namespace cifernok {

class Form1;

// Ends the program on a request from outside the windows (a signal, the end
// of the desktop session) the way the child's close box would: through the
// main window's unload, so the report gets its exit record. A request that
// comes while a message box runs its own loop first lets every loop end, so
// that no window is unloaded from inside a loop it still runs.
class ProgramEnd
{
public:
    explicit ProgramEnd(std::function<Form1*()> mainWindow);

    void request();
    // After the event loop has returned; unloads the main window when a
    // request is still to be carried out.
    void finish();

private:
    std::function<Form1*()> m_mainWindow;
    bool m_pending = false;
};

// A later start knocked: shows the program's window in front, out of the
// task bar if it was minimised. A message box that waits for an answer comes
// first, then the main window, then whatever window is shown.
void bringToFront(QWidget* mainWindow);

} // namespace cifernok
