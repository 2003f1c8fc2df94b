// SPDX-License-Identifier: GPL-3.0-or-later

#include "display.h"

#include <QStringList>
#include <cstdlib>

namespace cifernok {
namespace {

// Judges from environment variables alone whether a window could be seen, without connecting to a
// display. canShowWindows splits the platform list and puts each name to canShow; one that can
// show is enough.
QString variable(const char* name)
{
    const char* const value = std::getenv(name);
    return value == nullptr ? QString() : QString::fromLocal8Bit(value);
}

bool canShow(const QString& platform, const DisplayEnvironment& environment)
{
    if (platform == u"offscreen" || platform == u"minimal" || platform == u"minimalegl")
        return false;
    if (platform == u"xcb")
        return !environment.xDisplay.isEmpty();
    // The prefix takes in variants such as "wayland-egl".
    if (platform.startsWith(u"wayland"))
        return !environment.waylandDisplay.isEmpty();
    return true;
}

} // namespace

DisplayEnvironment DisplayEnvironment::current()
{
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY")};
}

bool canShowWindows(const DisplayEnvironment& environment)
{
    // Empty parts are dropped, so an unset variable and a lone ";" both count as no platform
    // named, and either display address then suffices.
    const QStringList platforms = environment.platform.split(u';', Qt::SkipEmptyParts);
    if (platforms.isEmpty())
        return !environment.xDisplay.isEmpty() || !environment.waylandDisplay.isEmpty();
    for (const QString& entry : platforms) {
        // Options follow the platform's name after a colon.
        if (canShow(entry.section(u':', 0, 0).trimmed(), environment))
            return true;
    }
    return false;
}

} // namespace cifernok
