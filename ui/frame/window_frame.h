// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

namespace cifernok {

// What the title bar of a window of the design offers: a close box, and on
// the main window a minimize button too; never a maximize button, as the
// windows have a fixed size.
enum class TitleButtons
{
    Close,
    MinimizeAndClose,
};

// The flags for the window's constructor; a tool window stays out of the
// taskbar.
Qt::WindowFlags designWindowFlags(TitleButtons buttons, Qt::WindowType type = Qt::Window);

struct WindowShape
{
    QString objectName; // the name the design and the tests know it by
    QString title;
    QSize twips; // the fixed size; an empty size leaves the window resizable
};

// What every window of the program shares: the design's palette and font,
// its name and title, and its fixed size.
void shapeWindow(QWidget& window, const WindowShape& shape);

// Shows the window the slot holds and brings it to the front, after making
// it with make() when there is none. A closed window still waits for its
// deletion but is gone all the same: the next opening makes a new one, which
// starts from the records anew.
template <class Window, class Make> Window* reopen(QPointer<Window>& slot, Make make)
{
    if (slot && !slot->isVisible())
        delete slot;
    if (!slot)
        slot = make();
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

} // namespace cifernok
