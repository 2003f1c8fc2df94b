// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok {

// What decides, before any application object, whether a window could be
// shown: the toolkit's platform as QT_QPA_PLATFORM names it, and the
// addresses of an X server and a Wayland compositor.
struct DisplayEnvironment
{
    QString platform;       // QT_QPA_PLATFORM, possibly "wayland;xcb" or "xcb:option"
    QString xDisplay;       // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY

    static DisplayEnvironment current();
};

// True when one of the platforms named (or, with none named, an X server or
// a Wayland compositor) can show a window someone sees: "offscreen" and
// "minimal" never do, "xcb" needs DISPLAY and "wayland" WAYLAND_DISPLAY, and
// any other platform (a frame buffer, VNC) is taken at its word.
bool canShowWindows(const DisplayEnvironment& environment);

} // namespace cifernok
