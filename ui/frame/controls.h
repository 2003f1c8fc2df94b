// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colours.h"

#include <QString>

class QLabel;
class QWidget;

namespace cifernok {

// Pieces every window of the program shows its controls with.

void setForeground(QWidget* widget, Colour colour);

void centreOnScreen(QWidget* window);

// Texts keep CR LF between their lines as the program's files do; a label
// breaks its lines at LF alone.
QString onScreen(const QString& text);

// A label of plain text by its name, which no text can turn into markup,
// broken into lines at the window's width.
QLabel* plainLabel(const QString& name, QWidget* parent);

} // namespace cifernok
