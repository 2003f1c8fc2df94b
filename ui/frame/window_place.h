// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/program_settings.h"

#include <QMargins>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace cifernok {

// Where a window stands: never larger than the screen has room for, and
// wholly on it with its title bar, so that the title bar can always be taken
// to drag the window.

// The frame of a window with frameSize opened over the frame origin, wholly
// inside available: centred over origin, or over available when origin is
// empty; shrunk to available first when larger.
QRect frameOver(QSize frameSize, const QRect& origin, const QRect& available);

// A frame moved, and shrunk if need be, to lie wholly inside available.
QRect frameInside(QRect frame, const QRect& available);

// Where a window's size and place are kept between its openings, under a
// name of its own.
struct PlaceMemory
{
    ProgramSettings settings;
    QString name;
};

// Places window at its first showing: a window opened from origin centred
// over it on origin's screen, one opened from nothing where it stood when it
// last closed (else in the middle of its screen); at the size it last had
// when memory keeps one. It never grows past its screen's room after that,
// and its size and place are kept in memory as it closes. Called again
// before the first showing, the later origin and memory count.
void placeWindow(QWidget& window, const QWidget* origin,
                 std::optional<PlaceMemory> memory = std::nullopt);

// The window's frame around its client area: what the window manager draws,
// known once the window is shown, guessed from the style before.
QMargins frameMargins(const QWidget& window);

} // namespace cifernok
